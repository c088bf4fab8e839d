#pragma once

#include <QFrame>

#include "TUpdateCheckState.h"

class QLabel;

// The update notice of the start page (its frame sh_CheckUpdate): hidden until the
// background check reports a newer version; then the label lbl_CheckUpdate says so
// and offers the links "актуализация" (the interactive update) and "информация"
// (the page of changes).
class TUpdateNotice : public QFrame
{
    Q_OBJECT
public:
    explicit TUpdateNotice(QWidget *parent = nullptr);
    ~TUpdateNotice() override;

    // Shown for a newer version; hidden for no newer one and for an unknown state.
    void UpdateStatusChanged(TUpdateCheckState state);

    // Places the notice in the upper right corner of the page and keeps it there
    // when the page changes its size.
    void PlaceInUpperRightCorner(QWidget *page);
    // Moves the notice into the box layout of area, a container kept in a page's
    // upper right corner by the page's own layout.
    void PlaceInArea(QWidget *area);

    QLabel *StatusLabel() const { return lbl_CheckUpdate; }
    QLabel *UpdateLink() const { return m_updateLink; }
    QLabel *InfoLink() const { return m_infoLink; }

signals:
    void updateRequested();
    void infoRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void moveToCorner();

    QLabel *lbl_CheckUpdate = nullptr;
    QLabel *m_updateLink = nullptr;
    QLabel *m_infoLink = nullptr;
    // Placed by a layout: no moving of its own.
    bool m_inArea = false;
};
