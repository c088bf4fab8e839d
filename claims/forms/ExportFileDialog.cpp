/*
 * Asks for an existing export file in a file dialog and returns its path, empty when the user
 * cancels.
 */
#include "ExportFileDialog.h"

#include <QFileDialog>

QString ExportFileDialog::chooseExportFile(const QString &startFolder)
{
    return QFileDialog::getOpenFileName(m_parent, QString(), startFolder,
                                        QStringLiteral("ZUVO2007.txt (ZUVO2007.txt);;* (*)"));
}
