#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QDockWidget;
class QMainWindow;

// The right-hand panel of the main window: the panes docked beside the payroll sheet
// (the benefits pane). They are shown whenever the sheet is shown and hidden with it;
// one the clerk closed stays hidden until the sheet is shown again.
class TRightPaneController : public QObject
{
    Q_OBJECT
public:
    explicit TRightPaneController(QMainWindow *window);
    ~TRightPaneController() override;

    // Docks the pane on the right; it shows when the sheet is shown.
    void AddDock(QDockWidget *dock, bool sheetShown);
    // The sheet was shown or hidden.
    void SheetShown(bool shown);
    QList<QDockWidget *> Docks() const;
    // Frees the docked panes (before the datasets they show).
    void FreeDocks();

private:
    QMainWindow *m_window;
    QList<QPointer<QDockWidget>> m_docks;
};
