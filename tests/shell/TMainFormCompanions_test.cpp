/*
 * Runs the main window's companion commands by menu name and checks what they start, open, write
 * and report, without launching a real program or browser. A test puts its companion files in the
 * program folder, then calls show(), which builds the window and hangs recorders on process
 * starts, opened addresses, archive making and the end of the program. Menu commands or notice
 * links are then run, and the recorders, the message sink and the files on disk are compared with
 * expectations. A command that opens a dialog needs its ModalDriver created beforehand, because
 * the dialog is answered while Run() is still executing.
 */
#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "CompanionTestSupport.h"
#include "FakeCabArchiver.h"
#include "MainFormFixture.h"
#include "ModalDriver.h"
#include "ProgramFolder.h"
#include "QdUpdateService.h"
#include "TDataUploadForm.h"
#include "TMainFormCompanions.h"
#include "TUpdateNotice.h"

namespace {

// Gives an empty array when the file can't be opened, so a missing file and an empty one look
// alike; tests that need absence ask QFile::exists. No text mode is used, so line ends are
// compared byte for byte.
QByteArray readFile(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The main window of the firm "Firm" without a town, with a recording starter and
// opener; the companion programs are the plain files the test puts beside it.
class MainFormCompanionsTest : public MainFormFixture
{
protected:
    void TearDown() override
    {
        // The check is stopped while the form still exists, before the base class takes the
        // fixture down. The form is null when a test ended before show().
        if (form)
            form->Companions().StopUpdateCheck();
        MainFormFixture::TearDown();
    }

    void show()
    {
        // showForm() must come first, as it provides the form that the following lines use. The
        // companion files are placed before this call, and the hooks below point at members of the
        // fixture, which outlive the test body.
        showForm();
        form->Companions().AddMenuRows(form->MainMenu());
        form->Companions().SetProcessStarter(&starter);
        form->Companions().SetUrlOpener(&opener);
        // makeArchive is looked up at each call, so a test may assign or change it after show().
        // Left unset it yields an empty path, which the command treats as a failed archive.
        form->Companions().SetUploadArchiveMaker([this] { return makeArchive ? makeArchive() : QString(); });
        // Counting replaces the real end of the program, so a test can go on checking after the
        // update command.
        form->Companions().SetProgramEnd([this] { ++programEnds; });
    }

    // This method hides the base class's member of the same name, the program folder, which is why
    // the folder is written MainFormFixture::program throughout. The file's content is the word
    // "program", which the claims test looks for in the copy.
    void program(const char *name) { WritePlainFile(MainFormFixture::program, QLatin1String(name), "program"); }
    bool visible(const char *name) { return form->MainMenu().Action(QLatin1String(name))->isVisible(); }

    // Runs the command; true when it ended the program.
    bool runEndsLoop(const char *name)
    {
        // Comparing with the count from before the command keeps earlier ends in the same test
        // from being taken for this one.
        const int before = programEnds;
        form->MainMenu().Run(QLatin1String(name));
        return programEnds > before;
    }

    // The number in the name is fixed, so tests using this path don't depend on the day they run.
    QString archivePath() const { return QDir(firm).filePath(QStringLiteral("arhiv/Firm-110305.cab")); }
    // Creates the arhiv folder when needed and replaces an earlier file. The path is returned so
    // that the call can serve directly as an archive maker; the local QFile closes on return, so
    // the bytes are on disk before the caller uses the path.
    QString writeArchive(const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(archivePath()).path());
        QFile file(archivePath());
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return archivePath();
    }

    // The exchange file lies in the program folder, not in the firm's, and its path is the
    // uploader's single argument.
    QString uploadIni() const { return QDir(MainFormFixture::program).filePath(QStringLiteral("upload.ini")); }

    RecordingProcessStarter starter;
    RecordingUrlOpener opener;
    std::function<QString()> makeArchive;
    int programEnds = 0;
};

// One row of the table: the files to place, then the expected visibility of N_FRC, N79, N80 and
// N81 in that order. The name also becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores.
struct VisibilityCase {
    const char *name;
    std::vector<const char *> programs;
    bool claims, separator, update, upload;
};

// WithParamInterface adds only the parameter; the fixture already brings the testing::Test base,
// which TestWithParam would bring a second time.
class CompanionMenuVisibility : public MainFormCompanionsTest, public testing::WithParamInterface<VisibilityCase>
{
};

} // namespace

// The separator N79 belongs to the two Internet commands: it shows when the updater or the
// uploader is there, and the claims program alone leaves it hidden. N108 depends on no companion
// file and is expected in each row.
TEST_P(CompanionMenuVisibility, EachItemAndTheSeparatorFollowTheirPrograms)
{
    const VisibilityCase &c = GetParam();
    for (const char *name : c.programs)
        program(name);
    show();
    EXPECT_EQ(visible("N_FRC"), c.claims);
    EXPECT_EQ(visible("N79"), c.separator);
    EXPECT_TRUE(form->MainMenu().Action(QStringLiteral("N79"))->isSeparator());
    EXPECT_EQ(visible("N80"), c.update);
    EXPECT_EQ(visible("N81"), c.upload);
    EXPECT_TRUE(visible("N108"));
    // A plain file carries no version: no updater is usable and no check starts.
    EXPECT_EQ(form->Companions().UpdateThread(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CompanionMenuVisibility,
    testing::Values(VisibilityCase{"none", {}, false, false, false, false},
                    VisibilityCase{"claims", {"Dravimor"}, true, false, false, false},
                    VisibilityCase{"updater", {"qdUpdate"}, false, true, true, false},
                    VisibilityCase{"uploader", {"qdUpload"}, false, true, false, true},
                    VisibilityCase{"all", {"Dravimor", "qdUpdate", "qdUpload"}, true, true, true, true}),
    [](const auto &info) { return std::string(info.param.name); });

// No companion file is placed here, so N80 and N81 are hidden; they are still found, because
// QMenu::actions() lists hidden actions too.
TEST_F(MainFormCompanionsTest, MenuRowsStandInTheirPlaces)
{
    show();
    const auto captions = [this](const char *menu) {
        QStringList list;
        for (QAction *action : form->MainMenu().Menu(QString::fromUtf8(menu))->actions())
            list << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return list;
    };
    // value(1) gives an empty string when the menu has fewer rows, so the check fails instead of
    // reading past the end.
    EXPECT_EQ(captions("&Въвеждане").value(1), QStringLiteral("Програма за болнични (на ФРЦ)"));
    const QStringList service = captions("&Сервиз");
    // Guards the subtraction below: with two rows the start position would be -1.
    ASSERT_GE(service.size(), 3);
    EXPECT_EQ(service.mid(service.size() - 3),
              (QStringList{QStringLiteral("-"), QStringLiteral("&Актулизация през Интернет"),
                           QStringLiteral("&Изпращане на данни за проверка през Интернет")}));
    EXPECT_TRUE(captions("&Помощ").contains(QStringLiteral("Информация за новите версии")));
}

TEST_F(MainFormCompanionsTest, ClaimsProgramStartsTheFirmsCopy)
{
    // The file is placed in the program folder only, while the expected start is from the firm's
    // folder, so the command must have copied it there first. Reading the copy back confirms its
    // content came along.
    program("Dravimor");
    show();
    form->MainMenu().Run(QStringLiteral("N_FRC"));
    // A fatal check, because the next lines index starts[0].
    ASSERT_EQ(starter.starts.size(), 1u);
    EXPECT_EQ(starter.starts[0].program, QDir(firm).filePath(QStringLiteral("Dravimor")));
    EXPECT_EQ(starter.starts[0].arguments, QStringList());
    EXPECT_EQ(readFile(QDir(firm).filePath(QStringLiteral("Dravimor"))), QByteArray("program"));
    EXPECT_EQ(sink.texts(), QStringList());
}

TEST_F(MainFormCompanionsTest, InteractiveUpdateSettlesAPendingEditFirst)
{
    program("qdUpdate");
    addRow(QDate(Year, 5, 1), 1, QStringLiteral("Иван Иванов"), QStringLiteral("7501011234"));
    show();
    openSheet(5);
    form->Companions().SetProcessStarter(&starter);
    // Leaves the sheet with an unsaved change, so the command has something to ask about before it
    // may start the updater.
    editName(QStringLiteral("7501011234"), QStringLiteral("Петър"));
    // The answer is queued before the command, since the question is asked inside Run(). Cancel
    // must stop the command there: no start, no program end, and the row still in edit state.
    sink.answer(mrCancel);
    EXPECT_FALSE(runEndsLoop("N80"));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Желаете ли да запаметите последните промени?")});
    EXPECT_TRUE(starter.starts.empty());
    EXPECT_FALSE(form->Companions().UpdateStarted());
    EXPECT_EQ(sheet().state(), TDataSetState::Edit);
}

TEST_F(MainFormCompanionsTest, InteractiveUpdateStartsTheUpdaterAndEndsWithoutClosingTheWindow)
{
    program("qdUpdate");
    show();
    EXPECT_TRUE(runEndsLoop("N80"));
    ASSERT_EQ(starter.starts.size(), 1u);
    EXPECT_EQ(starter.starts[0].program, QDir(MainFormFixture::program).filePath(QStringLiteral("qdUpdate")));
    EXPECT_EQ(starter.starts[0].arguments, QStringList());
    EXPECT_TRUE(form->Companions().UpdateStarted());
    // The window staying visible tells ending the program apart from closing the form, which would
    // bring the closing steps with it.
    EXPECT_TRUE(form->isVisible()) << "no closing of the window: no closing question, no closing backup";
    EXPECT_EQ(sink.texts(), QStringList());
}

TEST_F(MainFormCompanionsTest, InteractiveUpdateStopsTheApplicationsLoopWithoutTheClosingSteps)
{
    program("qdUpdate");
    show();
    // An empty function removes the counting hook, so the command ends the program in its own way,
    // by stopping the event loop.
    form->Companions().SetProgramEnd({});
    // The command is queued to run once exec() is going, because stopping a loop that hasn't
    // started has no effect.
    QTimer::singleShot(0, form.get(), [this] { form->MainMenu().Run(QStringLiteral("N80")); });
    // If the command fails to stop the loop, this ends it after five seconds with code 1, so the
    // test fails instead of hanging. Both timers are bound to the form and are dropped if it is
    // destroyed.
    QTimer::singleShot(5000, form.get(), [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QApplication::exec(), 0);
    ASSERT_EQ(starter.starts.size(), 1u);
    EXPECT_TRUE(form->isVisible()) << "the window was not closed: no closing question, no closing backup";
    EXPECT_EQ(sink.texts(), QStringList());
}

TEST_F(MainFormCompanionsTest, AFailedUpdateStartLeavesTheProgramOpenWithAnError)
{
    program("qdUpdate");
    show();
    // Makes the recorder report a failed start. The command must then skip the program end, leave
    // UpdateStarted() false, and show the full path together with this reason.
    starter.failure = QStringLiteral("Exec format error");
    EXPECT_FALSE(runEndsLoop("N80"));
    EXPECT_EQ(sink.texts(),
              QStringList{QStringLiteral("Програмата \"%1\" не може да се стартира:\nExec format error")
                              .arg(QDir(MainFormFixture::program).filePath(QStringLiteral("qdUpdate")))});
    EXPECT_FALSE(form->Companions().UpdateStarted());
}

TEST_F(MainFormCompanionsTest, UploadIsRefusedWhileTheSheetIsShown)
{
    program("qdUpload");
    show();
    openSheet(5);
    // The dialog isn't expected. Should it appear, the driver rejects it so that the test doesn't
    // block, and ran() reveals it.
    ModalDriver<TDataUploadForm> driver([](TDataUploadForm &dialog) { dialog.reject(); });
    form->MainMenu().Run(QStringLiteral("N81"));
    EXPECT_FALSE(driver.ran());
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral(
                                "За да използвате тази функция, първо натиснете \"Край на въвеждане\".")});
    EXPECT_TRUE(starter.starts.empty());
}

TEST_F(MainFormCompanionsTest, UploadWritesTheExchangeFileAndStartsTheUploader)
{
    program("qdUpload");
    show();
    // Set after show(), which works because the hook reads makeArchive only when the command asks
    // for an archive.
    makeArchive = [this] { return writeArchive("archive bytes"); };
    QString firmLine;
    // The label is read inside the dialog and kept in firmLine, because the dialog is only
    // reachable while it is open.
    ModalDriver<TDataUploadForm> driver([&](TDataUploadForm &dialog) {
        firmLine = dialog.FirmLabel()->text();
        dialog.PodatelEdit()->setText(QStringLiteral("Кантора"));
        dialog.TelefonEdit()->setText(QStringLiteral("032 123"));
        dialog.EmailEdit()->setText(QStringLiteral("a@b.bg"));
        dialog.DescriptionEdit()->setPlainText(QStringLiteral("ab"));
        dialog.SendButton()->click();
    });
    form->MainMenu().Run(QStringLiteral("N81"));
    ASSERT_TRUE(driver.ran());
    EXPECT_EQ(firmLine, QStringLiteral("Firm - ")) << "the folder's name and no town";
    EXPECT_EQ(sink.texts(), QStringList());
    // The whole file is compared, so key order, the space after "Firm -" and the last line end
    // count too. The description is written as # and the decimal code of each character: "ab"
    // gives #97#98.
    EXPECT_EQ(QString::fromUtf8(readFile(uploadIni())),
              QStringLiteral("[UPLOAD]\nfilename=%1\ndescription=#97#98\nfirma=Firm - \n"
                             "podatel=Кантора\ntelefon=032 123\nemail=a@b.bg\n")
                  .arg(archivePath()));
    ASSERT_EQ(starter.starts.size(), 1u);
    EXPECT_EQ(starter.starts[0].program, QDir(MainFormFixture::program).filePath(QStringLiteral("qdUpload")));
    EXPECT_EQ(starter.starts[0].arguments, QStringList{uploadIni()});
    // Compared as QDir, so a different spelling of the same folder, such as a trailing slash,
    // makes no difference.
    EXPECT_EQ(QDir(starter.starts[0].workingFolder), QDir(MainFormFixture::program));

    // The remembered values come back at the next showing; Cancel ends the command.
    QStringList shown;
    ModalDriver<TDataUploadForm> again([&](TDataUploadForm &dialog) {
        shown << dialog.PodatelEdit()->text() << dialog.TelefonEdit()->text() << dialog.EmailEdit()->text()
              << dialog.DescriptionEdit()->toPlainText();
        dialog.CancelButton()->click();
    });
    form->MainMenu().Run(QStringLiteral("N81"));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Кантора"), QStringLiteral("032 123"), QStringLiteral("a@b.bg"),
                                  QStringLiteral("ab")}));
    EXPECT_EQ(starter.starts.size(), 1u);
}

TEST_F(MainFormCompanionsTest, AFailedArchiveGivesTwoWarningsAndNothingIsWrittenOrStarted)
{
    program("qdUpload");
    show();
    // An archive of the same name from an earlier run is never sent in its place.
    writeArchive("earlier archive");
    // Two ways to fail. In the first the maker warns by itself and returns an empty path, and the
    // command adds its own warning, giving two. In the second the maker silently returns a path
    // ending in .gone where no file exists, so only the command's warning appears.
    const struct {
        const char *name;
        std::function<QString()> maker;
        QStringList warnings;
    } cases[] = {
        {"archiver_failed",
         [] {
             ShowWarning(QStringLiteral("Архивът не е създаден"));
             return QString();
         },
         {QStringLiteral("Архивът не е създаден"), QStringLiteral("Данните не могат да се архивират")}},
        {"file_missing", [this] { return archivePath() + QStringLiteral(".gone"); },
         {QStringLiteral("Данните не могат да се архивират")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        makeArchive = c.maker;
        // Only the sink is emptied between the cases; the starter is left alone because it must
        // stay empty through both.
        sink.clear();
        ModalDriver<TDataUploadForm> driver([](TDataUploadForm &dialog) {
            dialog.PodatelEdit()->setText(QStringLiteral("Кантора"));
            dialog.TelefonEdit()->setText(QStringLiteral("1"));
            dialog.DescriptionEdit()->setPlainText(QStringLiteral("x"));
            dialog.SendButton()->click();
        });
        form->MainMenu().Run(QStringLiteral("N81"));
        EXPECT_TRUE(driver.ran());
        EXPECT_EQ(sink.texts(), c.warnings);
        EXPECT_FALSE(QFile::exists(uploadIni()));
        EXPECT_TRUE(starter.starts.empty());
        // The earlier archive must also keep its content: a failure neither sends nor alters it.
        EXPECT_EQ(readFile(archivePath()), QByteArray("earlier archive"));
    }
}

TEST_F(MainFormCompanionsTest, TheProgramsOwnArchiveIsTheDatedArchiveOfTheFirm)
{
    program("qdUpload");
    show();
    // Removes the hook set by show(), so the program's own archiving runs, with FakeCabArchiver
    // deciding whether it succeeds.
    form->Companions().SetUploadArchiveMaker({});
    FakeCabArchiver archiver;
    // Returns a driver that fills in the dialog and presses Send. The caller must keep it in a
    // variable while the command runs.
    const auto send = [] {
        return ModalDriver<TDataUploadForm>([](TDataUploadForm &dialog) {
            dialog.PodatelEdit()->setText(QStringLiteral("Кантора"));
            dialog.TelefonEdit()->setText(QStringLiteral("1"));
            dialog.DescriptionEdit()->setPlainText(QStringLiteral("x"));
            dialog.SendButton()->click();
        });
    };

    archiver.setMode(FakeCabArchiver::Mode::Fails);
    {
        // The block ends this driver's life before the second run creates its own.
        const auto driver = send();
        form->MainMenu().Run(QStringLiteral("N81"));
    }
    EXPECT_EQ(sink.texts(),
              (QStringList{QStringLiteral("Архивирането завърши неуспешно! Данните нe могат да бъдат изпратени"),
                           QStringLiteral("Данните не могат да се архивират")}));
    EXPECT_FALSE(QFile::exists(uploadIni()));
    EXPECT_TRUE(starter.starts.empty());

    archiver.setMode(FakeCabArchiver::Mode::Writes);
    sink.clear();
    {
        const auto driver = send();
        form->MainMenu().Run(QStringLiteral("N81"));
    }
    EXPECT_EQ(sink.texts(), QStringList());
    // The name is built from today's date as yyMMdd: on 5 March 2011 it would be Firm-110305.cab.
    // The same path must stand in the exchange file under filename.
    const QString archive = QDir(firm).filePath(QStringLiteral("arhiv/Firm-%1.cab")
                                                    .arg(QDate::currentDate().toString(QStringLiteral("yyMMdd"))));
    EXPECT_TRUE(QFile::exists(archive));
    EXPECT_EQ(TIniFile(uploadIni()).ReadString(QStringLiteral("UPLOAD"), QStringLiteral("filename"), QString()),
              archive);
    // One start in total: the failed run before added none.
    EXPECT_EQ(starter.starts.size(), 1u);
}

TEST_F(MainFormCompanionsTest, ChangesPageOpensTheServicesAddressOrWarns)
{
    show();
    const QString updaterIni = QDir(MainFormFixture::program).filePath(QStringLiteral("qdUpdate.ini"));
    // With a default address the path is resolved against it; without one the string stays empty,
    // which the loop below reads as "expect the warning and no opened page".
    const QString fallback = DefaultUpdateServiceAddress().isEmpty()
                                 ? QString()
                                 : QUrl(DefaultUpdateServiceAddress())
                                       .resolved(QUrl(QStringLiteral("/changes.php?exe=dolm.exe")))
                                       .toString();
    const struct {
        const char *name;
        const char *customUrl; // nullptr: no file
        QString opened;
    } cases[] = {
        {"custom_with_port_and_path", "http://127.0.0.1:8080/update/api?x=1",
         QStringLiteral("http://127.0.0.1:8080/changes.php?exe=dolm.exe")},
        {"custom_https", "https://127.0.0.1", QStringLiteral("https://127.0.0.1/changes.php?exe=dolm.exe")},
        {"custom_not_absolute", "updates/changes", fallback},
        {"no_file", nullptr, fallback},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without the file, otherwise no_file would still see the address written
        // by the case before it.
        QFile::remove(updaterIni);
        if (c.customUrl)
            TIniFile(updaterIni).WriteString(QStringLiteral("server"), QStringLiteral("CustomURL"),
                                             QLatin1String(c.customUrl));
        opener.opened.clear();
        sink.clear();
        form->MainMenu().Run(QStringLiteral("N108"));
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(opener.opened.empty());
            EXPECT_EQ(sink.texts(),
                      QStringList{QStringLiteral("Не е зададен адрес на услугата за актуализация на програмата.")});
        } else {
            ASSERT_EQ(opener.opened.size(), 1u);
            EXPECT_EQ(opener.opened[0].toString(), c.opened);
            EXPECT_EQ(sink.texts(), QStringList());
        }
    }
}

TEST_F(MainFormCompanionsTest, NoticeShowsOnlyForANewerVersionAndItsLinksRunTheCommands)
{
    program("qdUpdate");
    show();
    TUpdateNotice *notice = form->Companions().Notice();
    EXPECT_EQ(notice->objectName(), QStringLiteral("sh_CheckUpdate"));
    EXPECT_EQ(notice->parentWidget(), form->StartPageNoticeArea());
    EXPECT_TRUE(form->StartPage()->isAncestorOf(notice));
    EXPECT_FALSE(notice->isVisible()) << "hidden until a report";
    // The order matters: both hiding states follow a shown notice, so they prove that it is taken
    // away again and not merely left hidden.
    const struct {
        const char *name;
        TUpdateCheckState state;
        bool shown;
    } steps[] = {{"newer", ucsNewer, true}, {"no_new", ucsNoNew, false}, {"newer_again", ucsNewer, true},
                 {"unknown", ucsUnknown, false}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        form->UpdateStatusChanged(step.state);
        EXPECT_EQ(notice->isVisible(), step.shown);
        EXPECT_EQ(notice->UpdateLink()->isVisible(), step.shown);
        EXPECT_EQ(notice->InfoLink()->isVisible(), step.shown);
    }
    form->UpdateStatusChanged(ucsNewer);
    EXPECT_EQ(notice->StatusLabel()->text(), QStringLiteral("има по-нова версия!"));
    EXPECT_EQ(notice->UpdateLink()->toolTip(), QStringLiteral("актуализация на програмния продукт"));
    EXPECT_EQ(notice->InfoLink()->toolTip(), QStringLiteral("информация за новите версии"));
    // Delivers the waiting layout events, so that the notice has its final place before it is
    // measured.
    QCoreApplication::sendPostedEvents();
    const QRect box(notice->mapTo(form->StartPage(), QPoint(0, 0)), notice->size());
    // QRect::right() is left + width - 1, so 9 here means a margin of 8 pixels: on a page 800 wide
    // the last column is 791, leaving 792 to 799 free. The top margin is 8 as well.
    EXPECT_EQ(box.right(), form->StartPage()->width() - 9) << "upper right corner";
    EXPECT_EQ(box.top(), 8);

    // A fixed address makes the expected page independent of the default one. It is written after
    // show(), so the command must read the file when it runs.
    TIniFile(QDir(MainFormFixture::program).filePath(QStringLiteral("qdUpdate.ini")))
        .WriteString(QStringLiteral("server"), QStringLiteral("CustomURL"), QStringLiteral("http://127.0.0.1:1"));
    // The signal is emitted directly in place of a mouse click; the link must lead to the same
    // result as N108, and the update link to that of N80.
    emit notice->InfoLink()->linkActivated(QStringLiteral("lbl_Info"));
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0].toString(), QStringLiteral("http://127.0.0.1:1/changes.php?exe=dolm.exe"));
    emit notice->UpdateLink()->linkActivated(QStringLiteral("lbl_Update"));
    EXPECT_EQ(programEnds, 1) << "the update link ends the program";
    ASSERT_EQ(starter.starts.size(), 1u);
    EXPECT_EQ(starter.starts[0].program, QDir(MainFormFixture::program).filePath(QStringLiteral("qdUpdate")));
}

TEST_F(MainFormCompanionsTest, AnErrorOfTheNoticesLinkOrTheMenuLeavesOneLogLineAndOneMessage)
{
    show();
    TIniFile(QDir(MainFormFixture::program).filePath(QStringLiteral("qdUpdate.ini")))
        .WriteString(QStringLiteral("server"), QStringLiteral("CustomURL"), QStringLiteral("http://127.0.0.1:1"));
    // Makes the opener fail with this text. The same failure is provoked twice, through the
    // notice's link and through the menu, and each path must report it exactly once.
    opener.error = QStringLiteral("Браузърът не отговаря");
    const QString log = ProgramDataFolder() + QStringLiteral("error.log");
    form->UpdateStatusChanged(ucsNewer);
    emit form->Companions().Notice()->InfoLink()->linkActivated(QStringLiteral("lbl_Info"));
    form->MainMenu().Run(QStringLiteral("N108"));
    // Skipping empty parts drops the piece after the last line end, so the size is the number of
    // log entries.
    const QStringList lines = QString::fromUtf8(readFile(log)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    // Only the end of each line is compared; what the log puts before the exception's class and
    // text is left open.
    for (const QString &line : lines)
        EXPECT_TRUE(line.endsWith(QStringLiteral(": (Exception) Браузърът не отговаря"))) << line.toStdString();
    EXPECT_EQ(sink.texts(RecordingMessageSink::Kind::Exception),
              (QStringList{QStringLiteral("Браузърът не отговаря"), QStringLiteral("Браузърът не отговаря")}));
}
