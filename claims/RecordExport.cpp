/*
 * Runs one export from the first question to the last message. Unexported records are gathered as
 * text lines, written to a new stamp folder under Export, marked in the record files and then
 * copied to the medium. The order matters: until the marking succeeds, a failure removes the stamp
 * folder again and leaves the records unmarked, while afterwards the folder stays as the local
 * copy even if the medium cannot be written. A single stamp names the folder, marks the records
 * and becomes the last export time.
 */
#include "RecordExport.h"

#include <map>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "ClaimsSettings.h"
#include "Cp1251.h"
#include "EQdException.h"
#include "ExportLines.h"
#include "IClaimsClock.h"
#include "MessageSink.h"
#include "RecordFiles.h"

namespace {

const QString s_fileName = QStringLiteral("ZUVO2007.txt");

void info(const QString &text)
{
    MessageDlg(text, TMsgDlgType::mtInformation, {mbOK});
}

void error(const QString &text)
{
    MessageDlg(text, TMsgDlgType::mtError, {mbOK});
}

// Writes the lines as a whole file; the system's error text on failure, else "".
QString writeLines(const QString &path, const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    const QByteArray bytes = Cp1251::fromUnicode(text);
    // QSaveFile leaves the target untouched until commit, so a failed write does not leave half a
    // file under the final name.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return path + QStringLiteral(": ") + file.errorString();
    if (file.write(bytes) != bytes.size()) {
        const QString message = path + QStringLiteral(": ") + file.errorString();
        file.cancelWriting();
        return message;
    }
    if (!file.commit())
        return path + QStringLiteral(": ") + file.errorString();
    return QString();
}

} // namespace

// The folder is made absolute and given a closing "/", so the messages below can append "Export\"
// to it directly.
RecordExport::RecordExport(const QString &programFolder, RecordFiles &files,
                           ClaimsSettings &settings, const IClaimsClock &clock)
    : m_programFolder(QDir::fromNativeSeparators(QDir(programFolder).absolutePath()) + u'/')
    , m_files(files)
    , m_settings(settings)
    , m_clock(clock)
{
}

bool RecordExport::ExportRecords()
{
    // 1. The medium.
    const QString letter = m_settings.MediumLetter();
    if (MessageDlg(QStringLiteral("Поставихте ли дискета/носител в устросйтво ") + letter
                       + QStringLiteral(": ?"),
                   TMsgDlgType::mtConfirmation, {mbYes, mbNo})
        != mrYes)
        return false;
    // 2. Only an empty medium takes the first file.
    const QString medium = m_settings.InsertedMediumFolder();
    if (!medium.isEmpty() && QFile::exists(QDir(medium).filePath(s_fileName))) {
        error(QStringLiteral("В дискетата/носителя съществува файл ZUVO2007.txt!\r\n Моля сменете "
                             "дискетата/носителя!"));
        return false;
    }
    // 3. The unexported records, dataB first.
    const QString stamp = m_clock.now().toString(QStringLiteral("yyyy.MM.dd.hh.mm"));
    // The positions gathered below index the lists as read here, and stampRecords applies them to
    // the same lists, so nothing may reload or change the files in between. The fresh read also
    // gives records appended since the last one their line numbers, which the message below shows.
    m_files.reloadAll();
    QStringList lines;
    std::map<RecordFileKind, std::vector<int>> positions;
    for (RecordFileKind kind : {RecordFileKind::Certificates, RecordFileKind::Applications,
                                RecordFileKind::Declarations, RecordFileKind::Attachments}) {
        const RecordFile &file = m_files.file(kind);
        for (int p = 1; p <= file.count(); ++p) {
            const TInfoRecord &record = file.record(p);
            if (record.isExported())
                continue;
            // Checked before any folder exists, so one unwritable record stops the whole export
            // with nothing to undo.
            if (!ExportLines::isWritable(record)) {
                error(QStringLiteral("Записът на ред ") + QString::number(file.entry(p).number)
                      + QStringLiteral(" във файла ") + QDir::fromNativeSeparators(file.path())
                      + QStringLiteral(" съдържа кавички, нов ред или запетая в поле без кавички "
                                       "и не може да бъде експортиран !"));
                return false;
            }
            lines << ExportLines::lineOf(record, kind);
            // Only a kind with an unexported record gets an entry here, so the files of the other
            // kinds are not rewritten by the stamping.
            positions[kind].push_back(p);
        }
    }
    // 4. Nothing to export.
    const int count = int(lines.size());
    if (count == 0) {
        info(QStringLiteral("Няма данни за експортиране"));
        return false;
    }
    // 5. The folders.
    QDir root(m_programFolder);
    if (!QFileInfo(root.filePath(QStringLiteral("Export"))).isDir()
        && !root.mkdir(QStringLiteral("Export"))) {
        error(QStringLiteral("Директория  \\Export  не може да бъде създадена !"));
        return false;
    }
    QDir exportRoot(root.filePath(QStringLiteral("Export")));
    // mkdir also fails when the folder exists. The stamp is exact to the minute, so a second
    // export within the same minute stops here, and undo can only delete a folder that this run
    // has made.
    if (!exportRoot.mkdir(stamp)) {
        error(QStringLiteral("Директория  \\Export\\") + stamp
              + QStringLiteral(" не може да бъде създадена !"));
        return false;
    }
    QDir stampFolder(exportRoot.filePath(stamp));
    // Removes the stamp folder with all its batches; the Export folder itself stays.
    const auto undo = [&] { stampFolder.removeRecursively(); };
    const std::vector<int> batches = ExportLines::batchSizes(count);
    // Up to 55 lines go into one file directly in the stamp folder. From 56 on, each batch gets a
    // numbered subfolder, starting with "1".
    const bool batched = count > 55;
    if (batched) {
        for (size_t k = 1; k <= batches.size(); ++k) {
            if (!stampFolder.mkdir(QString::number(k))) {
                undo();
                error(QStringLiteral("Директория  \\Export\\") + stamp + u'\\' + QString::number(k)
                      + QStringLiteral(" не може да бъде създадена !"));
                return false;
            }
        }
    }
    // 6. Every local file, then the stamps.
    std::vector<QStringList> batchLines;
    // The offset of the next batch within lines: with sizes 50 and 20 the batches take indexes 0
    // to 49 and 50 to 69.
    qsizetype first = 0;
    for (const int size : batches) {
        batchLines.push_back(lines.mid(first, size));
        first += size;
    }
    for (size_t k = 0; k < batchLines.size(); ++k) {
        const QString path = batched
            ? stampFolder.filePath(QString::number(k + 1) + u'/' + s_fileName)
            : stampFolder.filePath(s_fileName);
        const QString failure = writeLines(path, batchLines[k]);
        if (!failure.isEmpty()) {
            undo();
            error(failure);
            return false;
        }
    }
    try {
        // Stamping waits until every local file is written, so no record is marked without its
        // line being in the stamp folder. Once it has succeeded, undo must not be called any more,
        // because the folder is then the copy that belongs to the stamped records.
        m_files.stampRecords(positions, stamp);
    } catch (const EQdException &e) {
        undo();
        error(e.message());
        return false;
    }
    // The folder found in step 2 serves every batch; when none was found, each write reports a
    // missing medium.
    const QString mediumFile = medium.isEmpty() ? QString() : QDir(medium).filePath(s_fileName);
    const auto writeMedium = [&](const QStringList &batch) {
        if (mediumFile.isEmpty())
            return QStringLiteral("Моля проверете имате ли дискета/носител в устройството !");
        return writeLines(mediumFile, batch);
    };
    if (!batched) {
        // 7. One file.
        info(QStringLiteral("Моля поставете дискета/носител в устройството: !"));
        info(QStringLiteral("Данните са експортирани във файл\r\n") + m_programFolder
             + QStringLiteral("Export\\") + stamp + QStringLiteral("\\ZUVO2007.txt"));
        // The local file and the stamps remain when this write fails; only the last export time
        // and the listener are skipped.
        if (!writeMedium(lines).isEmpty()) {
            error(QStringLiteral("Моля проверете имате ли дискета/носител в устройство ") + letter
                  + QStringLiteral(": !"));
            return false;
        }
    } else {
        // 8. Batches, one medium each.
        const int full = count / 50;
        // With 120 records full is 2 and rest is 20, which gives two turns of the loop and one
        // more medium below. With 103 the rest is 3 and gets no medium of its own, so the second
        // turn is the last write.
        const int rest = count % 50;
        for (int k = 1; k <= full; ++k) {
            info(k == 1 ? QStringLiteral("Моля поставете дискета/носител в устройството !")
                        : QStringLiteral("Моля поставете НОВ дискета/носител в устройството !"));
            const QString failure = writeMedium(batchLines[size_t(k) - 1]);
            if (failure.isEmpty())
                continue;
            // With a rest of 1 to 5, a failure in the last turn stops the export. Any other
            // failure in the loop is shown and the run goes on; that batch can still be copied
            // from its numbered folder, as the closing message explains.
            if (k == full && rest >= 1 && rest <= 5) {
                error(failure);
                return false;
            }
            error(QStringLiteral("Моля проверете имате ли дискета/носител в устройството !"));
        }
        if (rest >= 6) {
            info(QStringLiteral("Моля поставете НОВ дискета/носител в устройство")
                 + QStringLiteral("to: !"));
            // This relies on batchSizes placing the short batch last.
            const QString failure = writeMedium(batchLines.back());
            if (!failure.isEmpty()) {
                error(failure);
                return false;
            }
        }
        info(QStringLiteral("Данните са експортирани в директория\r\n") + m_programFolder
             + QStringLiteral("Export\\") + stamp + QStringLiteral("\r\n")
             + QStringLiteral("Моля проверете, дали броя на създадените поддиректори  (1,2,3..), ")
             + QStringLiteral("\r\n")
             + QStringLiteral("съответства на броя на дискетите в/у, които експортирахте данните.")
             + QStringLiteral("\r\n")
             + QStringLiteral("В случай, че не съвпадат, копирайте всеки файл от отделните "
                              "директории")
             + QStringLiteral("\r\n") + QStringLiteral("на отделна дискета/носител !"));
    }
    // 9. The end.
    m_settings.SetLastExportTime(stamp);
    // The listener is optional, and calling an empty std::function would throw. It runs after the
    // last export time was set, and not at all for an export that stopped on the way.
    if (m_finished)
        m_finished();
    return true;
}
