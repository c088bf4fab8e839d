/*
 * Pushes and pops Qt's application-wide override cursor, one level per call.
 */
#include "WidgetWaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

void WidgetWaitCursor::Show()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void WidgetWaitCursor::Restore()
{
    QGuiApplication::restoreOverrideCursor();
}
