/*
 * Checks how the upload form is built from the values of the exchange file: the archive's name,
 * size and MD5, the text fields in their order, and the multipart body made of both.
 * LoadedValues() has a TUploader read the fixture's "upload.ini", and TUploadBody::Build() turns
 * those values and the archive on disk into the form. The multipart test posts it to the loopback
 * service and compares the parts that arrive with the same body object.
 */
#include "TUploadBody.h"

#include <memory>

#include <QBuffer>
#include <QCryptographicHash>
#include <QHttpMultiPart>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <gtest/gtest.h>

#include "Cp1251.h"
#include "EQdException.h"
#include "TUploader.h"
#include "UploadFixture.h"
#include "WaitUntil.h"

namespace {

using TUploadBodyTest = UploadFixture;

// A function that returns a value cannot use ASSERT, so after a failed read the test is marked
// failed but goes on with the values as they are.
TUploadValues LoadedValues(const QString &iniPath)
{
    TUploader uploader(QString{});
    EXPECT_TRUE(uploader.LoadUploadIni(iniPath));
    return uploader.Values();
}

TEST_F(TUploadBodyTest, FieldsFollowTheArchiveInTheServiceOrderAsCp1251Bytes)
{
    const TUploadBody body = TUploadBody::Build(LoadedValues(UploadIniPath()));

    EXPECT_EQ(body.ArchiveName(), QStringLiteral("firm 2026.cab"));
    EXPECT_EQ(body.ArchiveSize(), m_archive.size());
    EXPECT_EQ(body.ArchiveMd5(), QCryptographicHash::hash(m_archive, QCryptographicHash::Md5).toHex());

    std::vector<QByteArray> names;
    for (const auto &part : body.TextParts())
        names.push_back(part.Name);
    const std::vector<QByteArray> expected{"firma", "izprashtach", "telefon", "email",
                                           "arhiv_md5", "MAX_FILE_SIZE", "zabelejki"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(body.TextParts()[0].Value, Cp1251::fromUnicode(QStringLiteral("Фирма ООД - София")));
    EXPECT_EQ(body.TextParts()[1].Value, Cp1251::fromUnicode(QStringLiteral("Счетоводна къща \"Иван\"")));
    // Twice the archive's size as decimal text: the fixture's 21 bytes give "42".
    EXPECT_EQ(body.TextParts()[5].Value, QByteArray::number(2 * m_archive.size()));
    // The remark "#200#232" decodes to the two letters with those codes.
    EXPECT_EQ(body.TextParts()[6].Value, QByteArray("\xC8\xE8"));
}

TEST_F(TUploadBodyTest, TenMegabyteArchiveAnnouncesTwiceItsSize)
{
    QFile file(ArchivePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Growing an empty file fills it with zero bytes, so the MD5 below is a constant.
    // WriteArchive() is bypassed, so m_archive still holds the old 21 bytes and is no measure
    // here.
    ASSERT_TRUE(file.resize(10485760));
    file.close();

    const TUploadBody body = TUploadBody::Build(LoadedValues(UploadIniPath()));
    EXPECT_EQ(body.ArchiveSize(), 10485760);
    EXPECT_EQ(body.TextParts()[5].Value, QByteArray("20971520"));
    EXPECT_EQ(body.ArchiveMd5(), QByteArray("f1c9645dbc14efddc7d8a322685f26eb"));
}

struct UnreadableCase {
    const char *name;
    const char *relativePath; // under the folder; "" for an empty name
};

class UnreadableArchiveTest : public UploadFixture,
                              public ::testing::WithParamInterface<UnreadableCase>
{
};

TEST_P(UnreadableArchiveTest, RaisesWithTheArchiveName)
{
    TUploadValues values = LoadedValues(UploadIniPath());
    const QString relative = QString::fromUtf8(GetParam().relativePath);
    // An empty relative path has to stay an empty name; joined to Folder() it would name the
    // program folder, which is another case.
    values.FileName = relative.isEmpty() ? QString() : Folder() + relative;
    try {
        (void)TUploadBody::Build(values);
        FAIL() << "no exception";
    } catch (const EQdException &e) {
        EXPECT_TRUE(e.message().contains(QFileInfo(values.FileName).fileName())) << e.message().toStdString();
    }
}

// "Folder" names the directory that SetUp() made for the archive: the path exists but is no
// readable file.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableArchiveTest,
    ::testing::Values(UnreadableCase{"Missing", "data/none.cab"},
                      UnreadableCase{"Folder", "data"},
                      UnreadableCase{"EmptyName", ""}),
    [](const ::testing::TestParamInfo<UnreadableCase> &info) { return info.param.name; });

TEST_F(TUploadBodyTest, MultipartStreamsTheArchiveUnderItsNameFirst)
{
    const TUploadBody body = TUploadBody::Build(LoadedValues(UploadIniPath()));
    std::unique_ptr<QHttpMultiPart> multiPart = body.CreateMultiPart();
    ASSERT_TRUE(multiPart);
    // Post it to the loopback service, which splits it as the real one would.
    QNetworkAccessManager manager;
    // Keeps a proxy set on the system from taking the loopback post.
    manager.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    QNetworkRequest request(m_service.Address());
    // Sending reads from multiPart, so it must outlive the reply; declared earlier, it is
    // destroyed later.
    std::unique_ptr<QNetworkReply> reply(manager.post(request, multiPart.get()));
    ASSERT_TRUE(WaitUntil([&reply] { return reply->isFinished(); }));

    ASSERT_EQ(m_service.Requests().size(), 1u);
    const TUploadRequest &got = m_service.Requests().front();
    ASSERT_TRUE(got.MultipartWellFormed);
    ASSERT_EQ(got.Parts.size(), 8u);
    EXPECT_EQ(got.Parts[0].Name, "arhiv");
    EXPECT_EQ(got.Parts[0].FileName, "firm 2026.cab");
    EXPECT_EQ(got.Parts[0].ContentType, "application/octet-stream");
    EXPECT_EQ(got.Parts[0].Data, m_archive);
    // Part 0 is the archive, so part i matches text part i - 1: part 6, MAX_FILE_SIZE, is
    // TextParts()[5].
    for (size_t i = 1; i < got.Parts.size(); ++i) {
        EXPECT_EQ(got.Parts[i].Name, body.TextParts()[i - 1].Name);
        EXPECT_EQ(got.Parts[i].Data, body.TextParts()[i - 1].Value);
        EXPECT_FALSE(got.Parts[i].HasFileName);
    }
}

} // namespace
