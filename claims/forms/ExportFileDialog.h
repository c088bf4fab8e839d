#pragma once

#include "IExportFileChooser.h"

class QWidget;

// The file-open dialog for an export file.
class ExportFileDialog final : public IExportFileChooser
{
public:
    explicit ExportFileDialog(QWidget *parent = nullptr) : m_parent(parent) {}
    QString chooseExportFile(const QString &startFolder) override;

private:
    QWidget *m_parent;
};
