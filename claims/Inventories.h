#pragma once

#include <QString>

class IExportFileChooser;
class IReportPreview;

// "Справка - опис на документите": the inventories of an exported batch. The
// chosen export file is split into its twelve lists, written under their names into
// a private folder under the temporary folder (removed afterwards, also on an
// error), and each list with entries is previewed as its report.
class Inventories
{
public:
    Inventories(const QString &programFolder, IExportFileChooser &chooser, IReportPreview &preview);
    // True when the file was accepted (even if no report had entries).
    bool run();

private:
    QString m_programFolder;
    IExportFileChooser &m_chooser;
    IReportPreview &m_preview;
};
