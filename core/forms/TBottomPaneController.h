#pragma once

#include <QObject>
#include <QPointer>

class QFrame;
class QLabel;
class QSplitter;
class QToolButton;
class QWidget;

// Docks one form at a time into a resizable area under the payroll grid: the area
// is the second part of a splitter whose first part is the grid. A title strip shows
// the docked form's caption and a close button that hides the pane; closing the
// docked form hides the pane as well. A docked form takes its size hint; a pane the
// user had collapsed is restored to it when a form is docked.
class TBottomPaneController : public QObject
{
    Q_OBJECT
public:
    explicit TBottomPaneController(QSplitter *splitter);
    ~TBottomPaneController() override;

    // Hides the current pane; a form given is docked and shown. Nullptr: only hides.
    void DockForm(QWidget *form);
    // Hides the pane; a docked form is closed and given back to its own parent.
    void HidePane();

    bool PaneShown() const { return m_shown; }
    QWidget *DockedForm() const { return m_form; }

    QFrame *SizePanel() const { return pan_Size; }
    QLabel *TitleLabel() const { return lbl_Title; }
    QToolButton *CloseButton() const { return btn_Close; }

signals:
    // The pane was hidden (also by its close button or by the form closing itself).
    void paneHidden();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void hidePane(bool report);

    QSplitter *m_splitter;
    QFrame *pan_Size = nullptr;
    QFrame *pan_Title = nullptr;
    QLabel *lbl_Title = nullptr;
    QToolButton *btn_Close = nullptr;
    QWidget *pan_Dock = nullptr;
    QPointer<QWidget> m_form;
    QPointer<QWidget> m_formParent;
    bool m_shown = false;
};
