/*
 * Runs AccompanyingLetter on a temporary program folder with one export batch and checks the files
 * it writes, the messages it gives and the reports it previews. SetUp lays down the batch, the
 * settings and a folder that plays the removable medium; run() then builds a letter over them with
 * a chooser that returns a given path. Settings are constructed anew in each run, while messages
 * and previews pile up in the fixture, so a test that runs more than once clears the messages in
 * between.
 */
#include <QFileInfo>
#include <QRegularExpression>

#include "AccompanyingLetter.h"
#include "ClaimsFixtures.h"
#include "ClaimsSettings.h"
#include "EQdException.h"
#include "RecordingMessageSink.h"
#include "ReportRecorder.h"

namespace {

// Builds one batch line of 23 comma-separated fields, all empty quoted strings except those at
// indexes 8, 9 and 17. The count goes in without quotes, so a test can pass "x" to get a line
// whose number cannot be read.
QString exportLine(const char *kind, const char *marker, const char *count)
{
    QStringList f(23);
    for (int i = 0; i < 23; ++i)
        f[i] = QStringLiteral("\"\"");
    f[8] = QStringLiteral("\"%1\"").arg(QLatin1String(kind));
    f[9] = QStringLiteral("\"%1\"").arg(QLatin1String(marker));
    f[17] = QLatin1String(count);
    return f.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

// These texts are compared whole, so the double space and the line breaks are part of what is
// expected.
const QString s_choose = QStringLiteral("Моля изберете файл ZUVO2007.txt,  \r\nза който ще печатате придружително писмо");
const QString s_insert = QStringLiteral(
    "Данните от придружително писмо ще бъдат съхранени\r\nвъв файл ZUVP2007.txt на вашия компютър, "
    "както и на дискета/носител.\r\nМоля поставете дискета/носител в устройство B: !");
const QString s_mediumFailed = QStringLiteral("Грешка при запис на дискета/носител!\r\nМоля повторете действието.");

class AccompanyingLetterTest : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        // writeFile does not create folders, and the base fixture makes only "Data", so both must
        // exist first.
        QDir(folder()).mkpath(QStringLiteral("Export/2026.03.20.10.00"));
        QDir(folder()).mkpath(QStringLiteral("medium"));
        m_export = m_dir.filePath(QStringLiteral("Export/2026.03.20.10.00/ZUVO2007.txt"));
        // From these five lines the test expects the figures 3,5,0,0,1,1 in the data line, 3 sick
        // notes on page one and 1 attachment on page two. Changing a line here means working those
        // figures out again.
        writeFile(m_export, Cp1251::fromUnicode(exportLine("0", "", "2") + exportLine("0", "", "0")
                                                + exportLine("0", "", "1") + exportLine("0", "A", "2")
                                                + exportLine("2", "", "1")));
        // US=B selects the medium's letter, and the B key under [Nositel] maps it to a folder, so
        // nothing is written to a real drive. The employer's identifier 75010200180 is stored with
        // its kind character at the end: the number is 7501020018 and the final 0 marks it as a
        // person's.
        writeIni(QStringLiteral(
            "[DataEmployer]\r\nBUL/EGN/PNF=75010200180\r\nNAME=Иван Иванов ЕТ\r\nNAMEPERSON1=Иван\r\n"
            "NAMEPERSON2=Петров\r\nNAMEPERSON3=Иванов\r\nPERSONQ=управител\r\nPHONE=02123456\r\n"
            "[ADDRESS]\r\nCITY=София\r\nOBL=София-град\r\nOBS=Столична\r\nADDR=ул. Тест 1\r\nPK=1000\r\n"
            "[OTHER]\r\nUS=B\r\n[Nositel]\r\nB=") + m_dir.filePath(QStringLiteral("medium")) + QStringLiteral(
            "\r\n[PRINOS]\r\nNAME=Мария\r\nMIDNAME=Иванова\r\nFAMNAME=Петрова\r\nEGN=8001010000\r\nLKN=99\r\n"
            "[DATE]\r\nTYP=1\r\nMONTH_TO=2\r\nYEAR_TO=2026\r\n"));
    }
    bool run(const QString &path)
    {
        ClaimsSettings settings(folder());
        FixedExportFileChooser chooser(path);
        AccompanyingLetter letter(folder(), settings, m_clock, chooser, m_preview);
        const bool shown = letter.run({});
        // The chooser is local to the call, so the folder it was opened on is copied out before it
        // goes.
        m_started = chooser.started;
        return shown;
    }
    QString mediumFile() const { return m_dir.filePath(QStringLiteral("medium/ZUVP2007.txt")); }
    QString localFile() const { return m_dir.filePath(QStringLiteral("Export/2026.03.20.10.00/ZUVP2007.txt")); }

    QString m_export, m_started;
    RecordingMessageSink m_sink;
    RecordingReportPreview m_preview;
    FixedClock m_clock{QDateTime(QDate(2026, 3, 20), QTime(10, 0))};
};

TEST_F(AccompanyingLetterTest, WritesTheDataLineBesideTheBatchAndOnTheMediumThenShowsTwoPages)
{
    ASSERT_TRUE(run(m_export));
    EXPECT_EQ(m_started, folder() + QStringLiteral("/Export"));
    EXPECT_EQ(m_sink.texts(), (QStringList{s_choose, s_insert}));
    const QByteArray local = readFile(localFile());
    // The batch folder and the medium must get the same bytes, so the content checks below are
    // made on one copy only.
    EXPECT_EQ(local, readFile(mediumFile()));
    EXPECT_TRUE(local.endsWith("\"ZUVWIN\"\r\n"));
    EXPECT_TRUE(local.contains(",3,5,0,0,1,1,0,0,0,0,0,0,\"ZUVWIN\""));
    // The data line keeps the identifier as stored, with its kind character; the printed page
    // drops it.
    EXPECT_TRUE(local.startsWith(Cp1251::fromUnicode(QStringLiteral("\"75010200180\",0,\"Иван\","))));

    ASSERT_EQ(m_preview.names, (QStringList{QStringLiteral("TFFormPP_2009"), QStringLiteral("TFrmPP_2009II")}));
    for (const QString &pdf : m_preview.pdfs) {
        // Each report is a PDF of its own with exactly one A4 page, so text overflowing onto a
        // second page fails here.
        const QString info = RecordingReportPreview::info(pdf);
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\n")))) << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("595 x 842 pts (A4)"))) << info.toStdString();
    }
    const QString page1 = RecordingReportPreview::text(m_preview.pdfs[0]);
    for (const QString &expected : {QStringLiteral("ПРИДРУЖИТЕЛНО ПИСМО"), QStringLiteral("Приложение № 8"),
                                    QStringLiteral("От Иван Иванов ЕТ"), QStringLiteral("ЕИК 7501020018"),
                                    QStringLiteral("ГР. София-град"),
                                    QStringLiteral("Представляван от Иван Петров Иванов - управител"),
                                    QStringLiteral("2;  година:  2026са изплатени/начислени на //г."),
                                    QStringLiteral("1. Брой болнични листове : 3")}) {
        // Whitespace is collapsed on both sides because text taken from a PDF carries the spacing
        // of the layout.
        EXPECT_TRUE(page1.simplified().contains(expected.simplified())) << expected.toStdString() << "\n" << page1.toStdString();
    }
    // "7501020018" is also contained in the stored form, so the check above would pass with the
    // kind character left on; this one rules that out.
    EXPECT_FALSE(page1.contains(QStringLiteral("75010200180")));
    const QString page2 = RecordingReportPreview::text(m_preview.pdfs[1]);
    // The printed date comes from the fixed clock, 20 March 2026, and not from the day the tests
    // run.
    for (const QString &expected : {QStringLiteral("10. Общ брой приложения към тях : 1"),
                                    QStringLiteral("Мария Иванова Петрова"), QStringLiteral("Дата:20.03.2026")}) {
        EXPECT_TRUE(page2.simplified().contains(expected.simplified())) << expected.toStdString() << "\n" << page2.toStdString();
    }
}

TEST_F(AccompanyingLetterTest, RefusalsWriteNothingAndShowNothing)
{
    const QString lower = m_dir.filePath(QStringLiteral("Export/2026.03.20.10.00/zuvo2007.txt"));
    // The content is identical to the accepted batch, so only the lower-case name can cause the
    // refusal.
    writeFile(lower, readFile(m_export));
    EXPECT_FALSE(run(lower));
    EXPECT_EQ(m_sink.texts().last(), QStringLiteral("Файлът, който сте избрали не е ZUVO2007.txt !"));

    // An earlier letter on the medium must not be overwritten. The local copy must be absent too,
    // which means the medium is checked before anything is written.
    writeFile(mediumFile(), "old");
    m_sink.clear();
    EXPECT_FALSE(run(m_export));
    EXPECT_EQ(m_sink.texts().last(),
              QStringLiteral("В носителя имате вече файл ZUVP2007.txt!\r\nМоля сменете носителя или изтрийте файла и повторете действието !"));
    EXPECT_FALSE(QFileInfo::exists(localFile()));
    EXPECT_EQ(readFile(mediumFile()), QByteArray("old"));
    // The preview is not cleared between runs, so this covers both refusals so far.
    EXPECT_TRUE(m_preview.names.isEmpty());

    m_sink.clear();
    // An empty path from the chooser means the user cancelled: the run ends after the first prompt
    // with no error text.
    EXPECT_FALSE(run(QString())); // cancelled
    EXPECT_EQ(m_sink.texts(), QStringList{s_choose});
}

TEST_F(AccompanyingLetterTest, FailedMediumWriteIsReportedAndPrintingGoesOn)
{
    // The settings still name this folder, so only the copy to the medium can fail. The local copy
    // is kept, both pages are previewed and run() still returns true.
    QDir(m_dir.filePath(QStringLiteral("medium"))).removeRecursively();
    ASSERT_TRUE(run(m_export));
    EXPECT_EQ(m_sink.texts(), (QStringList{s_choose, s_insert, s_mediumFailed}));
    EXPECT_TRUE(QFileInfo::exists(localFile()));
    EXPECT_EQ(m_preview.names.size(), 2);
}

TEST_F(AccompanyingLetterTest, CountThatIsNotANumberEndsBeforeAnyFile)
{
    // The unreadable count stands in the second line, after a valid one. The batch must therefore
    // be read to its end before either file is opened, or a partial result would remain.
    writeFile(m_export, Cp1251::fromUnicode(exportLine("0", "", "2") + exportLine("1", "", "x")));
    EXPECT_THROW(run(m_export), EQdException);
    EXPECT_FALSE(QFileInfo::exists(localFile()));
    EXPECT_FALSE(QFileInfo::exists(mediumFile()));
    EXPECT_TRUE(m_preview.names.isEmpty());
}

} // namespace
