#pragma once

#include <QPoint>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QToolButton;

// The hint balloon: a borderless window on top of the others, in the tooltip colour
// with a frame, a picture, a black title strip with the title and a close button,
// the read-only text and the box "Не показвай тази подсказка повече". The title
// strip drags the window. The main window fills, shows, times and closes it.
class THelpForm : public QWidget
{
    Q_OBJECT
public:
    explicit THelpForm(QWidget *parent = nullptr);
    ~THelpForm() override;

    void SetTitle(const QString &title);
    void SetBody(const QString &text);
    QString Title() const;
    QString Body() const;

    QLabel *TitleLabel() const { return lbl_Title; }
    QPlainTextEdit *BodyMemo() const { return memo_Body; }
    QCheckBox *DontShowBox() const { return cb_DontShow; }
    QToolButton *CloseButton() const { return btn_Close; }
    QWidget *TitleStrip() const { return pan_Title; }

signals:
    // The user closed the balloon with its button.
    void closedByUser();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *pan_Title = nullptr;
    QLabel *lbl_Title = nullptr;
    QToolButton *btn_Close = nullptr;
    QPlainTextEdit *memo_Body = nullptr;
    QCheckBox *cb_DontShow = nullptr;
    QString m_body;
    // Dragging by hand where the window system offers no move of its own.
    QPoint m_dragOffset;
    bool m_dragging = false;
};
