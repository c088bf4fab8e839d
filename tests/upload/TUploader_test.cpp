/*
 * Runs the uploader from exchange file to final message against the loopback service and checks
 * what is sent and what the user is told. Run() loads "upload.ini", posts the archive and shows
 * the outcome; its result tells whether the exchange file was usable, so it is true even when the
 * upload fails. PostArchive() returns the success itself and needs LoadUploadIni() before it. The
 * tests script the service or rewrite the settings first, then compare the recorded requests, the
 * one message and the calls to the view.
 */
#include "TUploader.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include "Cp1251.h"
#include "TUploadSettings.h"
#include "UploadFixture.h"
#include "WaitUntil.h"

namespace {

// The openings of the messages, compared to the letter, with the line ends in this "\n\r" order.
const QString ServerError = QStringLiteral("Отдалеченият сървър връща грешка: \n\r\n\r");
const QString Success = QStringLiteral("Данните са качени успешно");
const QString CouldNotUpload = QStringLiteral("Данните не могат да се качат на сървъра\n\r\n\r");

class TUploaderTest : public UploadFixture
{
protected:
    bool RunUpload(RecordingUploadView *view = nullptr)
    {
        return m_uploader.Run(UploadIniPath(), view);
    }
    // Expects one message and lists all texts when there are more or fewer. With none it returns
    // an empty Message, since front() of an empty vector is undefined; the test then fails on its
    // comparisons and does not crash.
    RecordingMessageSink::Message OnlyMessage() const
    {
        EXPECT_EQ(m_sink.messages().size(), 1u) << m_sink.texts().join(QLatin1Char('|')).toStdString();
        return m_sink.messages().empty() ? RecordingMessageSink::Message{} : m_sink.messages().front();
    }

    // Built before SetUp() writes the files, though m_folder in the base already exists. The
    // settings are read later, so a test may still rewrite them before the run.
    TUploader m_uploader{Folder()};
};

TEST_F(TUploaderTest, SendsTheFormAndReportsSuccess)
{
    RecordingUploadView view;
    EXPECT_TRUE(RunUpload(&view));

    ASSERT_EQ(m_service.Requests().size(), 1u);
    const TUploadRequest &request = m_service.Requests().front();
    EXPECT_EQ(request.Method, "POST");
    EXPECT_EQ(request.Target, "/upload.php");
    EXPECT_EQ(request.Header("user-agent"),
              "Mozilla/5.0 (Windows; U; Windows NT 5.1; en-US; rv:1.9.0.6) Gecko/2009011913 Firefox/3.0.6");
    ASSERT_TRUE(request.MultipartWellFormed);
    std::vector<QByteArray> names;
    for (const auto &part : request.Parts)
        names.push_back(part.Name);
    const std::vector<QByteArray> expected{"arhiv", "firma", "izprashtach", "telefon", "email",
                                           "arhiv_md5", "MAX_FILE_SIZE", "zabelejki"};
    EXPECT_EQ(names, expected);

    // What the service recomputes from the file it got.
    const TUploadedPart &archive = request.Parts[0];
    EXPECT_EQ(archive.FileName, "firm 2026.cab");
    EXPECT_EQ(archive.Data, m_archive);
    EXPECT_EQ(request.Part("arhiv_md5")->Data,
              QCryptographicHash::hash(archive.Data, QCryptographicHash::Md5).toHex());
    // For the fixture's 21 bytes the field holds "42".
    EXPECT_EQ(request.Part("MAX_FILE_SIZE")->Data, QByteArray::number(2 * archive.Data.size()));
    // The description "#200#232" has become the bytes C8 and E8, which are these two letters in
    // Windows-1251.
    EXPECT_EQ(Cp1251::toUnicode(request.Part("zabelejki")->Data), QStringLiteral("Ии"));
    EXPECT_EQ(Cp1251::toUnicode(request.Part("firma")->Data), QStringLiteral("Фирма ООД - София"));
    EXPECT_EQ(request.Part("email")->Data, "office@example.org");

    const auto message = OnlyMessage();
    EXPECT_EQ(message.text, Success);
    EXPECT_EQ(message.type, TMsgDlgType::mtInformation);
    EXPECT_EQ(view.Status, QStringLiteral("firm 2026.cab"));
}

TEST_F(TUploaderTest, ProgressReachesTheViewOnlyOnTheMainThread)
{
    WriteArchive(QByteArray(3 * 1024 * 1024, 'x'));
    RecordingUploadView view;
    EXPECT_TRUE(RunUpload(&view));

    EXPECT_EQ(view.CallsOffMainThread, 0);
    // The total includes the part headers and text fields, so it lies above the archive's 3145728
    // bytes.
    EXPECT_GT(view.Maximum, 3 * 1024 * 1024);
    ASSERT_FALSE(view.Positions.empty());
    EXPECT_EQ(view.Positions.front(), 0);
    EXPECT_EQ(view.Positions.back(), view.Maximum);
    // Positions may repeat but must not go back.
    EXPECT_TRUE(std::is_sorted(view.Positions.begin(), view.Positions.end()));
    // The speed line is emptied when the transfer ends.
    EXPECT_TRUE(view.Speed.isEmpty());
}

// One scripted answer and what PostArchive() must make of it. An empty message means that none may
// appear; the type is then not looked at.
struct AnswerCase {
    const char *name;
    int status;
    QByteArray body;
    bool success;
    QString message; // the only message expected
    TMsgDlgType type;
};

class UploaderAnswerTest : public TUploaderTest, public ::testing::WithParamInterface<AnswerCase>
{
};

// Calls PostArchive() directly, so a success is silent here: the success notice comes from Run().
TEST_P(UploaderAnswerTest, ShowsTheOutcome)
{
    m_service.SetAnswer(GetParam().status, GetParam().body);
    ASSERT_TRUE(m_uploader.LoadUploadIni(UploadIniPath()));
    EXPECT_EQ(m_uploader.PostArchive(), GetParam().success);
    if (GetParam().message.isEmpty()) {
        EXPECT_TRUE(m_sink.messages().empty());
        return;
    }
    const auto message = OnlyMessage();
    EXPECT_EQ(message.text, GetParam().message);
    EXPECT_EQ(message.type, GetParam().type);
}

// The rows fix the rule for success: status 200 and a body that is exactly "true" once blanks and
// line ends are cut off. " true \r\n" passes, "TRUE" does not. Another body is shown to the user,
// decoded from Windows-1251, and an empty one gets its own text. With status 500 even the body
// "true" fails, so the status counts before the body.
INSTANTIATE_TEST_SUITE_P(
    Cases, UploaderAnswerTest,
    ::testing::Values(
        AnswerCase{"TrueWithBlanks", 200, " true \r\n", true, {}, TMsgDlgType::mtInformation},
        AnswerCase{"Capitals", 200, "TRUE", false, ServerError + QStringLiteral("TRUE"),
                   TMsgDlgType::mtWarning},
        AnswerCase{"ErrorText", 200, "\xcd\xe5\xe2\xe0\xeb\xe8\xe4\xe5\xed \xe0\xf0\xf5\xe8\xe2",
                   false, ServerError + QStringLiteral("Невалиден архив"), TMsgDlgType::mtWarning},
        AnswerCase{"EmptyAnswer", 200, "", false,
                   ServerError + QStringLiteral("Сървърът не върна отговор."), TMsgDlgType::mtWarning},
        AnswerCase{"Status500", 500, "true", false,
                   QStringLiteral("Зададен е грешен сървър. Свържете се с фирма Велмора за "
                                  "отстраняване на проблема."),
                   TMsgDlgType::mtWarning}),
    [](const ::testing::TestParamInfo<AnswerCase> &info) { return info.param.name; });

// The body would mean success, yet 403 has to win. Run() still returns true, because the exchange
// file was usable.
TEST_F(TUploaderTest, OtherStatusIsACommunicationError)
{
    m_service.SetAnswer(403, "true");
    EXPECT_TRUE(RunUpload());
    const auto message = OnlyMessage();
    // Just the opening is compared; what follows it is left open.
    EXPECT_TRUE(message.text.startsWith(ServerError + QStringLiteral("Грешка в комуникацията:\n\r\n\r")))
        << message.text.toStdString();
    EXPECT_EQ(message.type, TMsgDlgType::mtWarning);
}

TEST_F(TUploaderTest, ClosedWithoutAnswerIsAConnectionError)
{
    m_service.SetMode(TLoopbackUploadService::Mode::CloseWithoutAnswer);
    EXPECT_TRUE(RunUpload());
    // Qt's HTTP layer sends once more on a new connection when the first one closed
    // before any answer; the uploader itself never retries.
    EXPECT_GE(m_service.Requests().size(), 1u);
    EXPECT_LE(m_service.Requests().size(), 2u);
    const auto message = OnlyMessage();
    EXPECT_TRUE(message.text.startsWith(
        ServerError + QStringLiteral("Грешка при свързване с отдалечен сървър:\n\r\n\r")))
        << message.text.toStdString();
}

TEST_F(TUploaderTest, RefusedConnectionIsAConnectionError)
{
    // The settings written in SetUp() still name this port, which now refuses connections.
    m_service.Close();
    EXPECT_TRUE(RunUpload());
    const auto message = OnlyMessage();
    EXPECT_TRUE(message.text.startsWith(
        ServerError + QStringLiteral("Грешка при свързване с отдалечен сървър:\n\r\n\r")))
        << message.text.toStdString();
}

TEST_F(TUploaderTest, SilenceBeyondTheTransferTimeoutIsNoInternet)
{
    m_service.SetMode(TLoopbackUploadService::Mode::Stall);
    // Must be set before the run; with the default the test would last longer than twice
    // s_conditionWaitMs.
    m_uploader.setTransferTimeout(300);
    EXPECT_TRUE(RunUpload());
    const auto message = OnlyMessage();
    EXPECT_TRUE(message.text.startsWith(QStringLiteral("Програмата не може да се свърже с Интернет.")));
    EXPECT_EQ(message.type, TMsgDlgType::mtWarning);
}

// Where the service stops: after the complete request or partway through its body.
struct StallCase {
    const char *name;
    TLoopbackUploadService::Mode mode;
};

class UploaderCancelTest : public TUploaderTest, public ::testing::WithParamInterface<StallCase>
{
};

TEST_P(UploaderCancelTest, CancelWhileTheServiceStallsShowsOnlyTheCancelNotice)
{
    // Far more than the 256 KiB stall mark, so in the mid-body case most of the archive is still
    // unsent when the service stops reading.
    WriteArchive(QByteArray(8 * 1024 * 1024, 'y'));
    m_service.SetMode(GetParam().mode);
    m_service.SetStallAfterBytes(256 * 1024);
    // Cancel once the service holds data, and not before.
    QTimer poll;
    // The timer fires while Run() waits, so that wait has to process events. In StallMidBody no
    // request is completed and BytesInFlight() is the sign to go by; a finished request shows up
    // in Requests(). Cancel() can be called again every 20 ms until the run ends, and still one
    // notice may appear.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (m_service.BytesInFlight() > 0 || !m_service.Requests().empty())
            m_uploader.Cancel();
    });
    poll.start(20);
    // A cancel that only took effect at the transfer timeout would end far beyond the bound.
    static_assert(TUploadSettings::DefaultTransferTimeoutMs > 2 * s_conditionWaitMs);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(RunUpload());
    // Shows that the cancel itself ended the run, not a timeout.
    EXPECT_LT(clock.elapsed(), s_conditionWaitMs);
    const auto message = OnlyMessage();
    EXPECT_EQ(message.text, QStringLiteral("Операцията е отказана"));
    EXPECT_EQ(message.type, TMsgDlgType::mtInformation);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UploaderCancelTest,
    ::testing::Values(StallCase{"AfterTheRequest", TLoopbackUploadService::Mode::Stall},
                      StallCase{"InTheMiddleOfTheBody", TLoopbackUploadService::Mode::StallMidBody}),
    [](const ::testing::TestParamInfo<StallCase> &info) { return info.param.name; });

// The archive is read before the network is touched: the service counts no connection, and the
// message is an error that names the file.
TEST_F(TUploaderTest, UnreadableArchiveFailsBeforeAnyConnection)
{
    WriteUploadIni(Folder() + QStringLiteral("data/missing.cab"), "#200", QStringLiteral("Фирма"));
    EXPECT_TRUE(RunUpload());
    EXPECT_EQ(m_service.Connections(), 0);
    const auto message = OnlyMessage();
    EXPECT_TRUE(message.text.startsWith(CouldNotUpload)) << message.text.toStdString();
    EXPECT_TRUE(message.text.contains(QStringLiteral("missing.cab")));
    EXPECT_EQ(message.type, TMsgDlgType::mtError);
}

TEST_F(TUploaderTest, RefusedAddressFailsBeforeAnyConnectionNamingIt)
{
    // The host begins with the digits of the loopback address but is a name under example.org. A
    // check of the beginning alone would accept it; the whole host has to be compared.
    const QString address = QStringLiteral("http://127.0.0.1.example.org:%1/upload.php").arg(m_service.Port());
    WriteSettings(address);
    EXPECT_TRUE(RunUpload());
    EXPECT_EQ(m_service.Connections(), 0);
    const auto message = OnlyMessage();
    EXPECT_TRUE(message.text.startsWith(CouldNotUpload));
    EXPECT_TRUE(message.text.contains(address)) << message.text.toStdString();
}

// The address rules hold for a redirect target as well. The one connection is the original post,
// and the warning names the address that was not followed.
TEST_F(TUploaderTest, RedirectToARefusedAddressIsNotFollowed)
{
    m_service.SetAnswer(302, "");
    m_service.SetExtraHeader("Location", "http://upload.example.org/upload.php");
    EXPECT_TRUE(RunUpload());
    EXPECT_EQ(m_service.Connections(), 1);
    const auto message = OnlyMessage();
    EXPECT_TRUE(message.text.contains(QStringLiteral("http://upload.example.org/upload.php")))
        << message.text.toStdString();
    EXPECT_EQ(message.type, TMsgDlgType::mtWarning);
}

TEST_F(TUploaderTest, ProxyOfTheSettingsCarriesThePost)
{
    // The service stands in for the proxy: it gets the whole address as the target.
    WriteSettings(QStringLiteral("http://127.0.0.1:9/upload.php"), QStringLiteral("127.0.0.1"),
                  m_service.Port());
    EXPECT_TRUE(RunUpload());
    ASSERT_EQ(m_service.Requests().size(), 1u);
    EXPECT_EQ(m_service.Requests().front().Target, "http://127.0.0.1:9/upload.php");
    EXPECT_EQ(OnlyMessage().text, Success);
}

// The archive column is a switch: non-empty text such as "x" stands for ArchivePath(), "" for an
// empty file name. With writeFile false no exchange file is written and the other columns have no
// effect.
struct UnusableIniCase {
    const char *name;
    const char *archive;   // "" for empty
    const char *firma;     // "" for empty
    const char *section;
    bool writeFile;
};

class UnusableIniTest : public UploadFixture, public ::testing::WithParamInterface<UnusableIniCase>
{
};

// The file name, the firm and the UPLOAD section are each required. Without one of them Run()
// returns false before it sets a status text, connects or shows a message.
TEST_P(UnusableIniTest, SendsNothingAndShowsNothing)
{
    QFile::remove(UploadIniPath());
    if (GetParam().writeFile) {
        const QString archive = *GetParam().archive ? ArchivePath() : QString();
        WriteUploadIni(archive, "#200", QString::fromUtf8(GetParam().firma),
                       QString::fromUtf8(GetParam().section));
    }
    TUploader uploader(Folder());
    RecordingUploadView view;
    EXPECT_FALSE(uploader.Run(UploadIniPath(), &view));
    // An empty path must be refused just as quietly, by the same uploader after a failed run.
    EXPECT_FALSE(uploader.Run(QString(), &view));
    EXPECT_EQ(m_service.Connections(), 0);
    EXPECT_TRUE(m_sink.messages().empty());
    EXPECT_TRUE(view.Status.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableIniTest,
    ::testing::Values(UnusableIniCase{"NoFile", "x", "Фирма", "UPLOAD", false},
                      UnusableIniCase{"EmptyFileName", "", "Фирма", "UPLOAD", true},
                      UnusableIniCase{"EmptyFirma", "x", "", "UPLOAD", true},
                      UnusableIniCase{"OtherSection", "x", "Фирма", "DOWNLOAD", true}),
    [](const ::testing::TestParamInfo<UnusableIniCase> &info) { return info.param.name; });

TEST_F(TUploaderTest, SectionAndKeysAreReadInAnyLetterCase)
{
    QFile::remove(UploadIniPath());
    QFile file(UploadIniPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Written as raw bytes, not through WriteUploadIni(), to control the letter case of section
    // and keys. The values of Firma and Podatel are Windows-1251 bytes, so the reader has to
    // decode them.
    file.write("[Upload]\r\nFILENAME=" + ArchivePath().toUtf8() + "\r\nDescription=#200#232\r\n"
               "Firma=\xd4\xe8\xf0\xec\xe0\r\nPodatel=\xc8\xe2\xe0\xed\r\nTELEFON=123\r\nemail=\r\n");
    file.close();
    ASSERT_TRUE(m_uploader.LoadUploadIni(UploadIniPath()));
    EXPECT_EQ(m_uploader.Values().FileName, ArchivePath());
    // Loading keeps the "#200#232" form; it is decoded when the upload body is built.
    EXPECT_EQ(m_uploader.Values().Description, QStringLiteral("#200#232"));
    EXPECT_EQ(m_uploader.Values().Firma, QStringLiteral("Фирма"));
    EXPECT_EQ(m_uploader.Values().Podatel, QStringLiteral("Иван"));
    EXPECT_EQ(m_uploader.Values().Telefon, QStringLiteral("123"));
    // An empty e-mail does not make the exchange file unusable.
    EXPECT_TRUE(m_uploader.Values().Email.isEmpty());
}

} // namespace
