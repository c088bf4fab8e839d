/*
 * Follows an export file from its comma-separated lines to the printed inventories. InventoryLists
 * sorts lines of 23 fields by document kind and by document or later attachment, InventoryReports
 * supplies the wording of the codes, and Inventories runs the whole chain behind a file chooser
 * and a preview. The fixture's tests write the file in code page 1251, run it and read the text of
 * the recorded PDFs. They also check that nothing is left in the temporary folder.
 */
#include <QDir>
#include <QRegularExpression>

#include "ClaimsFixtures.h"
#include "EQdException.h"
#include "Inventories.h"
#include "InventoryLists.h"
#include "InventoryReports.h"
#include "QdFiles.h"
#include "RecordingMessageSink.h"
#include "ReportRecorder.h"

namespace {

// An export line: person, kind, marker, certificate key, count, codes.
QString exportLine(const char *egn, const char *family, const char *kind, const char *marker,
                   const char *key, const char *count, const char *codes)
{
    QStringList f(23);
    // Fields not set below stay an empty quoted text. The number of fields has to match the 23
    // that the reader is asked for.
    for (int i = 0; i < 23; ++i)
        f[i] = QStringLiteral("\"\"");
    auto q = [](const char *v) { return QStringLiteral("\"%1\"").arg(QString::fromUtf8(v)); };
    f[3] = q(egn);
    f[5] = q("Иван");
    f[6] = q("Петров");
    f[7] = q(family);
    f[8] = q(kind);
    f[9] = q(marker);
    f[10] = q(key);
    // Only a certificate line without the marker has leave dates; with marker A they stay blank.
    if (QByteArray(kind) == "0" && QByteArray(marker).isEmpty()) {
        f[11] = q("1"), f[12] = q("3"), f[13] = q("2026");
        f[14] = q("15"), f[15] = q("3"), f[16] = q("2026");
    }
    // The count is the one field without quotes. It is passed as text so that a test can also
    // write 1.5.
    f[17] = QString::fromLatin1(count);
    f[18] = q(codes);
    return f.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

QString mixedFile()
{
    return exportLine("7501020018", "Иванов", "0", "", "A20090000077", "2", "01;03;")
        + exportLine("7501020018", "Иванов", "0", "", "A20090000078", "0", "")
        + exportLine("7501020018", "Иванов", "0", "A", "A20090000077", "1", "17;")
        + exportLine("8001010000", "Петрова", "1", "", "", "1", "14;")
        + exportLine("8001010000", "Петрова", "2", "A", "", "0", "")
        + exportLine("8001010000", "Петрова", "3", "", "", "2", "")
        + exportLine("8001010000", "Петрова", "6", "", "", "1", "06;")
        + exportLine("8001010000", "Петрова", "7", "A", "", "2", "07;07;");
}

TEST(InventoryLists, TwelveListsAndTotalsFromAMixedFile)
{
    const InventoryLists l = InventoryLists::fromLines(DelimitedTextReader::read(mixedFile(), 23));
    EXPECT_EQ(l.lines(0, false),
              (QStringList{QStringLiteral("A20090000077,Иван Петров Иванов,7501020018,1/3/2026,15/3/2026,2,01;03;"),
                           QStringLiteral("A20090000078,Иван Петров Иванов,7501020018,1/3/2026,15/3/2026,0,")}));
    EXPECT_EQ(l.lines(0, true), QStringList{QStringLiteral("A20090000077,Иван Петров Иванов,7501020018,1,17;")});
    EXPECT_EQ(l.lines(1, false), QStringList{QStringLiteral("Иван Петров Петрова,8001010000,1,14;")});
    EXPECT_EQ(l.lines(2, true), QStringList{QStringLiteral("Иван Петров Петрова,8001010000,0,")});
    EXPECT_EQ(l.lines(3, false), QStringList{QStringLiteral("Иван Петров Петрова,8001010000,2")});
    EXPECT_EQ(l.lines(5, true), QStringList{QStringLiteral("Иван Петров Петрова,8001010000,2,07;07;")});
    // The certificates ending in 77 and 78 carry 2 and 0 attachments, which makes 2 documents with
    // 2 attachments; the line marked A adds its 1 to the later ones only. Kinds 6 and 7 of the
    // file are found under the indexes 4 and 5.
    EXPECT_EQ(l.documents(0), 2);
    EXPECT_EQ(l.documentAttachments(0), 2);
    EXPECT_EQ(l.laterAttachments(0), 1);
    EXPECT_EQ(l.documents(2), 0);
    EXPECT_EQ(l.laterAttachments(2), 0);
    EXPECT_EQ(l.documents(3), 1);
    EXPECT_EQ(l.documentAttachments(3), 2);
    EXPECT_EQ(l.documents(4), 1);
    EXPECT_EQ(l.laterAttachments(5), 2);
    // Six document files in the order of the kind index, then the same six with an A for later
    // attachments.
    EXPECT_EQ(InventoryLists::FileOrder(),
              QString::fromLatin1("B.dat R.dat M.dat D.dat MD5.dat MD6.dat BA.dat RA.dat MA.dat DA.dat MD5A.dat MD6A.dat")
                  .split(QLatin1Char(' ')));
}

TEST(InventoryReports, NomenclatureWordingFollowsThePickerOfTheKind)
{
    // Code 04 has a longer text for kind 1 than for kind 0, so a meaning cannot be looked up by
    // the code alone.
    EXPECT_EQ(InventoryReports::CodeMeaning(0, true, QStringLiteral("04")),
              QStringLiteral("Копие от препис-извлечение от акта за смърт на майката и/или бащата на детето"));
    EXPECT_EQ(InventoryReports::CodeMeaning(1, true, QStringLiteral("04")),
              QStringLiteral("Копие от препис-извлечение от акта за смърт на майката и/или бащата на детето в случаите по чл. 167 от КТ"));
    EXPECT_EQ(InventoryReports::CodeMeaning(2, true, QStringLiteral("12")),
              QStringLiteral("Копие от акт на кмета на общината или на определено от него длъжностно лице за назначаване на настойник"));
    EXPECT_FALSE(InventoryReports::CodeMeaning(1, false, QStringLiteral("13")).isEmpty());
    // Goes through every list of the report order: a code that is offered but has no wording fails
    // here, and the trace names it.
    for (const auto &[kind, later] : InventoryLists::ReportOrder())
        for (const QString &code : InventoryReports::NomenclatureCodes(kind, later)) {
            SCOPED_TRACE(code.toStdString());
            EXPECT_FALSE(InventoryReports::CodeMeaning(kind, later, code).isEmpty());
        }
}

class InventoriesTest : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        QDir(folder()).mkpath(QStringLiteral("Export/1"));
        m_export = m_dir.filePath(QStringLiteral("Export/1/ZUVO2007.txt"));
    }
    // Each call builds a new chooser and a new Inventories, while m_preview and m_sink go on
    // collecting over all runs of a test.
    bool run(const QString &path)
    {
        FixedExportFileChooser chooser(path);
        Inventories inventories(folder(), chooser, m_preview);
        return inventories.run();
    }
    static QStringList leftovers()
    {
        return QDir(TempFolder()).entryList({QStringLiteral("Dravimor-*")}, QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    QString m_export;
    RecordingMessageSink m_sink;
    RecordingReportPreview m_preview;
};

TEST_F(InventoriesTest, ReportsWithEntriesInTheirOrderAndNoFileLeft)
{
    writeFile(m_export, Cp1251::fromUnicode(mixedFile()));
    ASSERT_TRUE(run(m_export));
    // The mixed file fills seven lists but gives six reports, because the later list of kind 2
    // holds only a line with 0 attachments. TformD comes last, unlike in FileOrder, so the indexes
    // 2 and 5 below mean TformR and TformD.
    EXPECT_EQ(m_preview.names, (QStringList{QStringLiteral("TformB"), QStringLiteral("TformAB"), QStringLiteral("TformR"),
                                            QStringLiteral("Tffrm0_MD5"), QStringLiteral("Tffrm0_MD6A"),
                                            QStringLiteral("TformD")}));
    EXPECT_EQ(m_sink.messages().size(), 1u);
    EXPECT_TRUE(leftovers().isEmpty());

    // simplified() folds line breaks and runs of blanks into single blanks, so a phrase is found
    // even where the page wraps it.
    const QString b = RecordingReportPreview::text(m_preview.pdfs[0]).simplified();
    EXPECT_TRUE(b.contains(QStringLiteral("Приложение № 9"))) << b.toStdString();
    EXPECT_TRUE(b.contains(QStringLiteral("2 броя; приложения :2 броя;"))) << b.toStdString();
    EXPECT_TRUE(b.contains(QStringLiteral("1. Серия,година . б. л. № : A20090000077 на Иван Петров Иванов"))) << b.toStdString();
    EXPECT_TRUE(b.contains(QStringLiteral("2. Серия,година . б. л. № : A20090000078"))) << b.toStdString();
    const QString r = RecordingReportPreview::text(m_preview.pdfs[2]).simplified();
    EXPECT_TRUE(r.contains(QStringLiteral("от 135 до 315 календарни дни"))) << r.toStdString();
    // The kind 1 line carries only code 14, so code 13 must come from the printed meanings and not
    // from an entry.
    EXPECT_TRUE(r.contains(QStringLiteral("13 ") + InventoryReports::CodeMeaning(1, false, QStringLiteral("13"))))
        << r.toStdString();
    const QString d = RecordingReportPreview::text(m_preview.pdfs[5]).simplified();
    EXPECT_TRUE(d.contains(QStringLiteral("1. Иван Петров Петрова"))) << d.toStdString();
    EXPECT_TRUE(d.contains(QStringLiteral("приложения: 2 бр."))) << d.toStdString();
}

TEST_F(InventoriesTest, LongListFlowsOverPagesWithTheTitleOnTheFirstOnly)
{
    QString text;
    // Forty equal lines have to stay forty entries; nothing may be merged.
    for (int i = 0; i < 40; ++i)
        text += exportLine("8001010000", "Петрова", "3", "", "", "1", "");
    writeFile(m_export, Cp1251::fromUnicode(text));
    ASSERT_TRUE(run(m_export));
    ASSERT_EQ(m_preview.names, QStringList{QStringLiteral("TformD")});
    const QString info = RecordingReportPreview::info(m_preview.pdfs[0]);
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    ASSERT_TRUE(pages.hasMatch());
    // Only a lower bound, since the exact number of pages depends on fonts and layout.
    EXPECT_GE(pages.captured(1).toInt(), 2);
    const QString all = RecordingReportPreview::text(m_preview.pdfs[0]);
    EXPECT_EQ(all.count(QStringLiteral("ОПИС НА ДОКУМЕНТИТЕ")), 1);
    EXPECT_TRUE(all.simplified().contains(QStringLiteral("40. Иван Петров Петрова")));
    EXPECT_TRUE(all.contains(QStringLiteral("40 броя;")));
}

TEST_F(InventoriesTest, ZeroAttachmentLaterLineIsNotShownAlone)
{
    writeFile(m_export, Cp1251::fromUnicode(exportLine("8001010000", "Петрова", "2", "A", "", "0", "")));
    // The run still counts as successful, although there is nothing to preview.
    EXPECT_TRUE(run(m_export));
    EXPECT_TRUE(m_preview.names.isEmpty());
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(InventoriesTest, WrongFileEndsWithoutMessageAndABadCountLeavesNoFile)
{
    writeFile(m_export, Cp1251::fromUnicode(mixedFile()));
    // Has the same content as the good file and differs from its name only in the case of the
    // extension, so the refusal rests on the name.
    const QString other = m_dir.filePath(QStringLiteral("Export/1/ZUVO2007.TXT"));
    writeFile(other, Cp1251::fromUnicode(mixedFile()));
    EXPECT_FALSE(run(other));
    EXPECT_FALSE(run(QString()));
    EXPECT_EQ(m_sink.messages().size(), 2u); // the opening information only, once per run
    EXPECT_TRUE(m_preview.names.isEmpty());

    // The bad count stands in the last line, after lines that would fill six reports. None of them
    // may be shown, so all counts have to be read before the first preview, and temporary files
    // must go even when the exception leaves run.
    writeFile(m_export, Cp1251::fromUnicode(mixedFile() + exportLine("1", "X", "1", "", "", "1.5", "")));
    EXPECT_THROW(run(m_export), EQdException);
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_TRUE(m_preview.names.isEmpty());
}

} // namespace
