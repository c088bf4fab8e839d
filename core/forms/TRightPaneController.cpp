/*
 * Keeps guarded pointers to the docks placed in the window's right area and switches their
 * visibility together. A dock destroyed elsewhere turns null in the list and is skipped.
 */
#include "TRightPaneController.h"

#include <memory>

#include <QDockWidget>
#include <QMainWindow>

TRightPaneController::TRightPaneController(QMainWindow *window) : QObject(window), m_window(window)
{
}

TRightPaneController::~TRightPaneController() = default;

void TRightPaneController::AddDock(QDockWidget *dock, bool sheetShown)
{
    m_window->addDockWidget(Qt::RightDockWidgetArea, dock);
    m_docks << dock;
    dock->setVisible(sheetShown);
}

void TRightPaneController::SheetShown(bool shown)
{
    for (const QPointer<QDockWidget> &dock : std::as_const(m_docks)) {
        if (dock)
            dock->setVisible(shown);
    }
}

QList<QDockWidget *> TRightPaneController::Docks() const
{
    QList<QDockWidget *> docks;
    for (const QPointer<QDockWidget> &dock : m_docks) {
        if (dock)
            docks << dock.data();
    }
    return docks;
}

void TRightPaneController::FreeDocks()
{
    // The temporary owner deletes its dock at the end of each pass; for a null entry it deletes
    // nothing.
    for (const QPointer<QDockWidget> &dock : std::as_const(m_docks))
        std::unique_ptr<QDockWidget> owned(dock.data());
    m_docks.clear();
}
