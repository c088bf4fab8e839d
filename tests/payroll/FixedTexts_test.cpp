/*
 * Checks the exact wording of amounts, file names, version texts and temporary file names. Amounts
 * are formatted under a default locale with a decimal comma, so a formatter that followed the
 * locale would fail. The temporary files are created for real on disk and compared with the folder
 * that TempDir() returns, whose access rights have a test of their own.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include "FixedTexts.h"
#include "QdFiles.h"

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// Sets a default locale with a decimal comma and restores the previous one.
class CommaLocale : public testing::Test
{
protected:
    void SetUp() override
    {
        // A default-constructed QLocale copies the current default, so it has to be taken before
        // setDefault replaces it.
        m_saved = QLocale();
        QLocale::setDefault(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
    }
    void TearDown() override { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

} // namespace

TEST_F(CommaLocale, FormatSumaUsesAPointAndRoundsHalfAwayFromZero)
{
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    // suma drops trailing zeros while suma2 keeps two decimals: 1234.5 gives "1234.5" and
    // "1234.50". As doubles 2.675 and 1.005 lie just below the half, yet 2.68 and 1.01 are
    // expected. -0.004 rounds to zero and must lose its sign.
    const struct {
        double amount;
        const char *suma;
        const char *suma2;
    } cases[] = {
        {0, "0", "0.00"},
        {1234.5, "1234.5", "1234.50"},
        {1234567.89, "1234567.89", "1234567.89"},
        {12345678901.1, "12345678901.1", "12345678901.10"},
        {0.125, "0.13", "0.13"},
        {2.675, "2.68", "2.68"},
        {-2.675, "-2.68", "-2.68"},
        {1.005, "1.01", "1.01"},
        {0.004, "0", "0.00"},
        {-0.004, "0", "0.00"},
        {-12.3, "-12.3", "-12.30"},
        {100, "100", "100.00"},
        {0.1, "0.1", "0.10"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(FormatSuma(Currency::fromStorage(c.amount)), u(c.suma));
        EXPECT_EQ(FormatSuma2(Currency::fromStorage(c.amount)), u(c.suma2));
    }
}

TEST(FixedTexts, FileNames)
{
    EXPECT_EQ(Empl2000FileName(), QStringLiteral("EMPL2000.TXT"));
    EXPECT_EQ(Nra62007FileName(), QStringLiteral("NRA62007.TXT"));
    EXPECT_EQ(Utd2003FileName(), QStringLiteral("UTD2003.txt"));
}

TEST(FixedTexts, TitleAndFooterCarryTheCompiledVersion)
{
    // %.2d pads the release to at least two digits, so 5 becomes "05" and 123 stays whole.
    const QString version =
        QString::asprintf("%d.%d.%.2d", QD_VERSION_MAJOR, QD_VERSION_MINOR, QD_VERSION_RELEASE);
    EXPECT_EQ(ProgramVersionText(), version);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d{2,}$")).match(version).hasMatch());
    EXPECT_EQ(ProductTitle(), u("Велмора Тремина 2011 [") + version + u("]"));
    EXPECT_EQ(ReportFooter(), u("Справката е генерирана от Велмора Тремина вер.") + version);
}

TEST(FixedTexts, TempDirIsTheProgramsPrivateFolder)
{
    EXPECT_EQ(TempDir(), TempFolder());
    EXPECT_TRUE(TempDir().endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo(TempDir()).isDir());
    EXPECT_EQ(QFile::permissions(TempDir()) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
}

TEST(FixedTexts, NewTempFileNameCreatesDistinctEmptyFilesInTempDir)
{
    // A repeated name would collapse in the set and leave fewer than 20. The files stay on disk
    // until the loop ends, so each new name must avoid the earlier ones.
    QSet<QString> names;
    for (int i = 0; i < 20; ++i) {
        const QString name = NewTempFileName();
        const QFileInfo info(name);
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(info.exists());
        EXPECT_TRUE(info.isFile());
        EXPECT_EQ(info.size(), 0);
        EXPECT_EQ(info.absolutePath() + QLatin1Char('/'), TempDir());
        EXPECT_TRUE(info.fileName().startsWith(QStringLiteral("dlm")));
        EXPECT_TRUE(info.fileName().endsWith(QStringLiteral(".tmp")));
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 20);
    for (const QString &name : names)
        QFile::remove(name);
}
