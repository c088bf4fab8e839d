/*
 * Checks the data handed over for an upload: the sender's required fields, the warning texts, the
 * coding of the description and the INI files that carry them. A sender record is first tested for
 * missing fields, then stored in the program's own INI file or in upload.ini. The description
 * passes through the number coding on its way into either file, which keeps a text of several
 * lines on a single INI line. Tests that write files use a temporary folder of their own.
 */
#include <optional>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "TIniFile.h"
#include "UploadExchange.h"

using namespace UploadExchange;

namespace {

// A file that cannot be opened gives empty bytes, so it shows up as a failed comparison in the
// caller.
QByteArray readFile(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique. An empty optional means that nothing is missing.
struct MissingCase {
    const char *name;
    TUploadSender sender;
    std::optional<TMissingField> missing;
};

class UploadMissingField : public testing::TestWithParam<MissingCase>
{
};

} // namespace

TEST_P(UploadMissingField, ChecksInOrderAndTrimsOnlyTheSender)
{
    const MissingCase &c = GetParam();
    EXPECT_EQ(FirstMissingField(c.sender), c.missing);
}

// Senders are listed as Podatel, Telefon, Email, Description. With everything empty Podatel is
// reported, since it is checked first. The e-mail is never required. A sender of blanks counts as
// missing, while a telephone of one blank or a description of one line break counts as given.
INSTANTIATE_TEST_SUITE_P(
    Table, UploadMissingField,
    testing::Values(MissingCase{"all_given", {"Иван", "0888", "", "Грешка"}, std::nullopt},
                    MissingCase{"everything_empty", {"", "", "", ""}, TMissingField::Podatel},
                    MissingCase{"sender_of_blanks", {"   ", "0888", "", "Грешка"}, TMissingField::Podatel},
                    MissingCase{"no_telephone", {"Иван", "", "a@b", "Грешка"}, TMissingField::Telefon},
                    MissingCase{"telephone_of_blanks_counts", {"Иван", " ", "", "Грешка"}, std::nullopt},
                    MissingCase{"no_description", {"Иван", "0888", "", ""}, TMissingField::Description},
                    MissingCase{"description_of_a_line_break_counts", {"Иван", "0888", "", "\n"}, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(UploadExchange, WarningsAndFirmLabel)
{
    EXPECT_EQ(MissingFieldWarning(TMissingField::Podatel), QStringLiteral("Задайте подател или име на кантора"));
    EXPECT_EQ(MissingFieldWarning(TMissingField::Telefon), QStringLiteral("Задайте телефон за контакти"));
    EXPECT_EQ(MissingFieldWarning(TMissingField::Description), QStringLiteral("Задайте описание на проблема"));
    // Both parts are trimmed before they are joined.
    EXPECT_EQ(FirmLabel(QStringLiteral("  Фирма ООД "), QStringLiteral(" Пловдив ")),
              QStringLiteral("Фирма ООД - Пловдив"));
    // The separator stays when the second part is empty, so the label ends in a blank.
    EXPECT_EQ(FirmLabel(QStringLiteral("Фирма"), QString()), QStringLiteral("Фирма - "));
}

TEST(UploadExchange, DescriptionCodesKeepLineBreaksAsCarriageReturnAndLineFeed)
{
    EXPECT_EQ(EncodeDescription(QStringLiteral("ab")), QStringLiteral("#97#98"));
    // Each character becomes # and its decimal code. The Cyrillic letter gives 225, its
    // Windows-1251 code, not the Unicode value 1073. A lone line feed is written as 13 and 10.
    EXPECT_EQ(EncodeDescription(QStringLiteral("a\nб")), QStringLiteral("#97#13#10#225"));
    // A line end that already has its carriage return is not doubled.
    EXPECT_EQ(EncodeDescription(QStringLiteral("a\r\nb")), QStringLiteral("#97#13#10#98"));
    EXPECT_EQ(DecodeDescription(QStringLiteral("#97#13#10#225")), QStringLiteral("a\nб"));
    // Decoding accepts a bare 10 as well as the pair 13, 10; both become one line feed.
    EXPECT_EQ(DecodeDescription(QStringLiteral("#97#10#98")), QStringLiteral("a\nb"));
    const QString lines = QStringLiteral("Ред 1\nРед 2\n\nкрай");
    EXPECT_EQ(DecodeDescription(EncodeDescription(lines)), lines);
}

TEST(UploadExchange, SenderIsRememberedInSectionUpload)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("dolm.ini"));
    // Nothing has been written yet, so a missing file must read as an empty sender.
    EXPECT_EQ(ReadSender(ini).Podatel, QString());
    const TUploadSender sender{QStringLiteral("Кантора"), QStringLiteral("032 123"), QStringLiteral("a@b.bg"),
                               QStringLiteral("ab\nвтори ред")};
    WriteSender(ini, sender);
    const TIniFile file(ini);
    // Reads the raw key, because a round trip alone would also pass if the description were stored
    // without coding.
    EXPECT_EQ(file.ReadString(QStringLiteral("UPLOAD"), QStringLiteral("desc"), QString()),
              QStringLiteral("#97#98#13#10#226#242#238#240#232#32#240#229#228"));
    const TUploadSender back = ReadSender(ini);
    EXPECT_EQ(back.Podatel, sender.Podatel);
    EXPECT_EQ(back.Telefon, sender.Telefon);
    EXPECT_EQ(back.Email, sender.Email);
    EXPECT_EQ(back.Description, sender.Description);
}

TEST(UploadExchange, UploadIniGetsTheSixKeysInOrderAndKeepsTheRest)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("upload.ini"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file starts with a foreign section, an old e-mail and an unknown key, to show what a
        // rewrite replaces and what it leaves.
        file.write("[Other]\nkeep=1\n[UPLOAD]\nemail=old@x\nextra=stays\n");
    }
    // The archive itself is never created; only its path goes into the file.
    const QString archive = dir.filePath(QStringLiteral("arhiv/Firm-110305.cab"));
    const QString written = WriteUploadIni(dir.path(), archive, QStringLiteral("Фирма - Пловдив"),
                                           {QStringLiteral("Иван"), QStringLiteral("0888"), QString(),
                                            QStringLiteral("ab")});
    EXPECT_EQ(written, QDir(dir.path()).absoluteFilePath(QStringLiteral("upload.ini")));
    // The existing email key keeps its place and is emptied, as the new sender has none. The five
    // keys that were absent follow after extra, in their fixed order.
    EXPECT_EQ(QString::fromUtf8(readFile(path)),
              QStringLiteral("[Other]\nkeep=1\n[UPLOAD]\nemail=\nextra=stays\nfilename=%1\ndescription=#97#98\n"
                             "firma=Фирма - Пловдив\npodatel=Иван\ntelefon=0888\n")
                  .arg(archive));
}

TEST(UploadExchange, NewUploadIniHoldsTheKeysInTheirOrder)
{
    QTemporaryDir dir;
    WriteUploadIni(dir.path(), QStringLiteral("/data/arhiv/F-110305.cab"), QStringLiteral("F - "),
                   {QStringLiteral("P"), QStringLiteral("T"), QStringLiteral("E"), QStringLiteral("a\nb")});
    // Comparing the whole file fixes the order of the keys, the bare line feeds and the absence of
    // blanks around the equals sign.
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("upload.ini"))),
              QByteArray("[UPLOAD]\nfilename=/data/arhiv/F-110305.cab\ndescription=#97#13#10#98\nfirma=F - \n"
                         "podatel=P\ntelefon=T\nemail=E\n"));
}
