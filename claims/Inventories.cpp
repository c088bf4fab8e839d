/*
 * Splits a chosen export file into twelve lists, writes them as files and previews a report for
 * each list whose count is above zero. run() works in one pass: choose, parse, write, read back,
 * preview. The report lines come from the files just written while the totals come from the
 * InventoryLists object in memory, so both must stem from the same parse. A file that cannot be
 * opened, written or committed ends the run with EQdException.
 */
#include "Inventories.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include "Cp1251.h"
#include "DelimitedTextReader.h"
#include "EQdException.h"
#include "IExportFileChooser.h"
#include "IReportPreview.h"
#include "InventoryLists.h"
#include "InventoryReports.h"
#include "MessageSink.h"
#include "QdFiles.h"

Inventories::Inventories(const QString &programFolder, IExportFileChooser &chooser, IReportPreview &preview)
    : m_programFolder(programFolder), m_chooser(chooser), m_preview(preview)
{
    if (!m_programFolder.endsWith(QLatin1Char('/')))
        m_programFolder += QLatin1Char('/');
}

bool Inventories::run()
{
    MessageDlg(QStringLiteral("Настоящата справка - ОПИС не се предоставя в ФРЦ !\r\nЗа да отпечатате ОПИС на вече експортираните  \r\nзаписи е необходимо да изберете файл ZUVO2007.txt."),
               TMsgDlgType::mtInformation, {mbOK});
    const QString path = m_chooser.chooseExportFile(m_programFolder + QStringLiteral("Export"));
    // A cancelled choice and a file of another name end the same way, with false and no message.
    if (path.isEmpty() || !path.endsWith(QStringLiteral("ZUVO2007.txt"), Qt::CaseSensitive))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EQdException(file.errorString());
    // Parsing comes before any file is written, so a bad attachment count throws before the folder
    // exists.
    const InventoryLists lists = InventoryLists::fromLines(
        DelimitedTextReader::read(Cp1251::toUnicode(file.readAll()), 23));

    // A private folder: the lists never overwrite a user's files; removed on return.
    QTemporaryDir folder(QDir(TempFolder()).filePath(QStringLiteral("Dravimor-XXXXXX")));
    if (!folder.isValid())
        throw EQdException(folder.errorString());
    // An empty list still gets its file, of zero bytes.
    for (int later = 0; later < 2; ++later) {
        for (int k = 0; k < 6; ++k) {
            QByteArray bytes;
            for (const QString &line : lists.lines(k, later))
                bytes += Cp1251::fromUnicode(line) + "\r\n";
            QSaveFile out(folder.filePath(InventoryLists::FileName(k, later)));
            // QSaveFile puts the file under its final name only at commit(), which the reading
            // below depends on.
            if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
                throw EQdException(out.errorString());
        }
    }
    for (const auto &[k, later] : InventoryLists::ReportOrder()) {
        // A later list is measured by its attachment total, not by its lines: two lines with count
        // 0 give 0 and no report.
        const int count = later ? lists.laterAttachments(k) : lists.documents(k);
        if (count <= 0)
            continue;
        QFile list(folder.filePath(InventoryLists::FileName(k, later)));
        if (!list.open(QIODevice::ReadOnly))
            throw EQdException(list.errorString());
        QStringList lines;
        for (const auto &line : DelimitedTextReader::read(Cp1251::toUnicode(list.readAll()), 1))
            lines << line.text;
        m_preview.preview(InventoryReports::build(k, later, lines, lists));
    }
    return true;
}
