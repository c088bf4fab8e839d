#include <fcntl.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "CompanionTestSupport.h"
#include "MainFormFixture.h"
#include "ModalDriver.h"
#include "QdFiles.h"
#include "QdVersion.h"
#include "TDataUploadForm.h"
#include "TLoopbackHttpService.h"
#include "TMainFormCompanions.h"
#include "TUpdateCheckSchedule.h"
#include "TUpdateNotice.h"
#include "UpdateStatus.h"
#include "WaitUntil.h"

namespace {

// The main window with the stand-in beside it under the companions' names, the real
// process starter and the loopback service as the update service.
class CompanionEndToEndTest : public MainFormFixture
{
protected:
    void SetUp() override
    {
        MainFormFixture::SetUp();
        // Listening comes first, because the address written to the settings below exists only
        // once the service has its port.
        ASSERT_TRUE(service.Listen());
        log = path(QStringLiteral("standin.log"));
        qputenv("QD_STANDIN_LOG", log.toLocal8Bit());
        TIniFile settings(QDir(program).filePath(QStringLiteral("qdUpdate.ini")));
        settings.WriteString(QStringLiteral("server"), QStringLiteral("CustomURL"), service.Address().toString());
        settings.WriteString(QStringLiteral("server"), QStringLiteral("UploadURL"),
                             service.Address().toString() + QStringLiteral("/upload"));
    }

    void show()
    {
        showForm();
        form->Companions().AddMenuRows(form->MainMenu());
    }

    void TearDown() override
    {
        // The update thread is stopped while the window and folders it uses still exist. The form
        // is null when a test never showed the window or SetUp ended early.
        if (form)
            form->Companions().StopUpdateCheck();
        // The variable belongs to the whole test process and would otherwise be passed to programs
        // started by later tests.
        qunsetenv("QD_STANDIN_LOG");
        MainFormFixture::TearDown();
    }

    QString log;
    TLoopbackHttpService service;
};

} // namespace

TEST_F(CompanionEndToEndTest, TheStandInCarriesTheSuiteVersionAndIsAUsableUpdater)
{
    const QString updater = InstallStandIn(program, QStringLiteral("qdUpdate"));
    EXPECT_EQ(FileVersionText(updater, true), FileVersionText(QCoreApplication::applicationFilePath(), true));
    // Needed beside the comparison above, which would also hold if both versions were empty.
    EXPECT_FALSE(FileVersionText(updater, true).isEmpty());
    EXPECT_TRUE(UpdateStatus::IsUpdaterUsable(program));
}

TEST_F(CompanionEndToEndTest, TheBackgroundCheckAsksTheServiceAndTheAnswerReachesTheNotice)
{
    InstallStandIn(program, QStringLiteral("qdUpdate"));
    // The answer must be in place before show(), which sets the background check going.
    service.Respond(QStringLiteral("/check"), {200, "text/plain", "newer\nfiles: dolm\n"});
    show();
    ASSERT_NE(form->Companions().UpdateThread(), nullptr);
    TUpdateNotice *notice = form->Companions().Notice();
    // The first report (no status file: unknown), the pause, then the run.
    ASSERT_TRUE(WaitUntil([notice] { return notice->isVisible(); }, 15000));
    EXPECT_EQ(notice->StatusLabel()->text(), QStringLiteral("има по-нова версия!"));
    ASSERT_EQ(service.Requests().size(), 1u);
    EXPECT_EQ(service.Requests()[0].Method, QByteArray("GET"));
    EXPECT_EQ(service.Requests()[0].Path, QStringLiteral("/check"));
    const auto records = StandInRecords(log, 1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(RecordArguments(records[0]), QStringList{QStringLiteral("bg")});
    QFile status(UpdateStatus::StatusFilePath(ProgramDataFolder()));
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    // The service answered with two lines, but the status file keeps just the first.
    EXPECT_EQ(status.readAll(), QByteArray("newer\n"));

    // The thread now pauses for the check interval, far longer than the bound.
    static_assert(TUpdateCheckSchedule::CheckIntervalMs > 2 * s_conditionWaitMs);
    EXPECT_TRUE(ReturnsWithin([this] { form->Companions().StopUpdateCheck(); }))
        << "stopping wakes the thread from its pause";
}

TEST_F(CompanionEndToEndTest, TheStartedUpdaterHoldsNoDescriptorOfTheProgram)
{
    InstallStandIn(program, QStringLiteral("qdUpdate"));
    show();
    form->Companions().StopUpdateCheck();
    // Descriptors the test process got from outside and passes on itself.
    std::vector<int> inherited;
    // The System filter is needed because entries of this folder can point to sockets and pipes,
    // which QDir otherwise leaves out.
    for (const QString &entry : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const int fd = entry.toInt();
        const int flags = fcntl(fd, F_GETFD);
        // Descriptors 0 to 2 are the standard streams, and one with FD_CLOEXEC is closed when a
        // new program starts. The descriptor used to read the folder is listed too but is closed
        // by now, so fcntl gives -1 and it is skipped.
        if (fd > 2 && flags >= 0 && !(flags & FD_CLOEXEC))
            inherited.push_back(fd);
    }
    bool ended = false;
    // Starting the updater by hand ends the program; the replacement just notes that, so the test
    // process lives on.
    form->Companions().SetProgramEnd([&ended] { ended = true; });
    form->MainMenu().Run(QStringLiteral("N80"));
    EXPECT_TRUE(ended);
    EXPECT_EQ(sink.texts(), QStringList());
    std::vector<QJsonObject> records;
    EXPECT_TRUE(WaitUntil([&] {
        for (const QJsonObject &record : StandInRecords(log, 0)) {
            // The background check may have left a record with the argument "bg". The run from the
            // menu has no arguments, which tells the two apart.
            if (RecordArguments(record).isEmpty())
                records.push_back(record);
        }
        // The first pass that finds a record ends the wait, so repeated polling does not collect
        // the same record twice.
        return !records.empty();
    }));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].value(QStringLiteral("self")).toString(), QDir(program).filePath(QStringLiteral("qdUpdate")));
    for (const QJsonValue &value : records[0].value(QStringLiteral("descriptors")).toArray()) {
        const QJsonObject descriptor = value.toObject();
        const int fd = descriptor.value(QStringLiteral("fd")).toInt();
        const QString target = descriptor.value(QStringLiteral("target")).toString();
        // Anything above the standard streams must have been passable before the start. The two
        // checks below go by target instead, so a database or test folder file is reported even if
        // its descriptor is in that list.
        EXPECT_TRUE(fd <= 2 || std::find(inherited.begin(), inherited.end(), fd) != inherited.end())
            << fd << " -> " << target.toStdString();
        EXPECT_FALSE(target.startsWith(path(QString()))) << fd << " -> " << target.toStdString();
        EXPECT_FALSE(target.contains(QStringLiteral("dolm.db"))) << fd << " -> " << target.toStdString();
    }
}

TEST_F(CompanionEndToEndTest, TheUploaderSendsTheArchiveWithTheSendersFields)
{
    InstallStandIn(program, QStringLiteral("qdUpload"));
    show();
    QByteArray bytes;
    // As 7 is odd, i * 7 runs through all 256 byte values, zero and line ends included, before it
    // repeats; i = 37 gives 259, stored as 3. A transfer that treats the archive as text would
    // alter it.
    for (int i = 0; i < 70000; ++i)
        bytes.append(char(i * 7));
    const QString archive = QDir(firm).filePath(QStringLiteral("arhiv/Firm-110305.cab"));
    // Replaces the making of the archive, so known bytes are sent. The returned path is what gets
    // uploaded, and the file must exist by then.
    form->Companions().SetUploadArchiveMaker([&] {
        QDir().mkpath(QFileInfo(archive).path());
        QFile file(archive);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return archive;
    });
    ModalDriver<TDataUploadForm> driver([](TDataUploadForm &dialog) {
        dialog.PodatelEdit()->setText(QStringLiteral("Кантора"));
        dialog.TelefonEdit()->setText(QStringLiteral("032 123"));
        dialog.EmailEdit()->setText(QStringLiteral("a@b.bg"));
        dialog.DescriptionEdit()->setPlainText(QStringLiteral("ред 1\nред 2"));
        dialog.SendButton()->click();
    });
    form->MainMenu().Run(QStringLiteral("N81"));
    ASSERT_TRUE(driver.ran());
    EXPECT_EQ(sink.texts(), QStringList());
    ASSERT_TRUE(service.WaitForRequests(1, 15000));
    const TRecordedRequest &request = service.Requests()[0];
    EXPECT_EQ(request.Method, QByteArray("POST"));
    EXPECT_EQ(request.Path, QStringLiteral("/upload"));
    const TRecordedPart *file = request.Part(QStringLiteral("file"));
    ASSERT_NE(file, nullptr);
    // The part carries the bare file name, without the arhiv folder.
    EXPECT_EQ(file->FileName, QStringLiteral("Firm-110305.cab"));
    // Compared inside EXPECT_TRUE, so a mismatch prints the short note and not two arrays of 70000
    // bytes.
    EXPECT_TRUE(file->Data == bytes) << "the archive's exact bytes";
    const auto field = [&](const char *name) {
        // A part that was not sent gives "<missing>", which fails the comparison with a readable
        // text where a null pointer would crash.
        const TRecordedPart *part = request.Part(QLatin1String(name));
        return part ? QString::fromUtf8(part->Data) : QStringLiteral("<missing>");
    };
    EXPECT_EQ(field("podatel"), QStringLiteral("Кантора"));
    EXPECT_EQ(field("telefon"), QStringLiteral("032 123"));
    EXPECT_EQ(field("email"), QStringLiteral("a@b.bg"));
    EXPECT_EQ(field("firma"), UploadExchange::FirmLabel(DataMod().FirmName(), DataMod().FirmTown()).trimmed());
    // The description travels encoded, so it is decoded before comparing; its line break must
    // survive.
    EXPECT_EQ(UploadExchange::DecodeDescription(field("description")), QStringLiteral("ред 1\nред 2"));

    const auto records = StandInRecords(log, 1);
    ASSERT_EQ(records.size(), 1u);
    const QString ini = QDir(program).absoluteFilePath(QStringLiteral("upload.ini"));
    // The dialog's fields are not on the command line: the uploader's one argument is the full
    // path of upload.ini.
    EXPECT_EQ(RecordArguments(records[0]), QStringList{ini});
    EXPECT_EQ(QDir(records[0].value(QStringLiteral("cwd")).toString()), QDir(program));
}
