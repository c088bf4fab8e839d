// The shell's wiring of the HTML reports and of the payroll sheet's self-insured part:
// the top panel's month comparison opens the shown month's comparison through the
// browser launchers, and the part is installed while the shell lives.

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "BrowserLaunchers.h"
#include "CompanionTestSupport.h"
#include "DataModFixture.h"
#include "DayBits.h"
#include "FakeCabArchiver.h"
#include "InsertRecord.h"
#include "ModalDriver.h"
#include "MonthKey.h"
#include "PrintSobstVedomost.h"
#include "TDolmShell.h"
#include "TMainForm.h"
#include "TMainTopPanel.h"
#include "TStartWizardForm.h"

namespace {

// Runs the whole shell, which creates its own data module and main window, in place of the data
// module the base fixture prepares.
class CompareCommandTest : public DataModFixture
{
protected:
    void SetUp() override
    {
        DataModFixture::SetUp();
        // The base fixture's data module is given up and unregistered before the shell is built,
        // so that the shell's own is the one in use.
        dataMod.reset();
        SetDataMod(nullptr);
        firm = path(QStringLiteral("Firm"));
        ASSERT_TRUE(QDir().mkpath(firm));
        shell = std::make_unique<TDolmShell>();
        // The first-run wizard of the new folder is closed.
        ModalDriver<TStartWizardForm> wizard([](TStartWizardForm &dialog) { dialog.reject(); });
        setIniPath(firm);
        ASSERT_TRUE(shell->Wire(nullptr));
        // Owned by the shell; the pointer is not valid after shell.reset().
        form = &shell->MainForm();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // The shell goes first, while the folders and the message sink of the base fixture still
        // exist.
        shell.reset();
        DataModFixture::TearDown();
    }

    FolderDb db() const { return shell->DataMod().Db(); }

    // Stores a month with its settings and one person. The EGN and number are the same on each
    // call, so two months hold the same person and differ in the name alone.
    void addMonthWithRow(const QDate &month, const QString &ime)
    {
        // BrDni is the number of bits set in the same mask that goes into RabDniBits, so the count
        // and the days agree.
        const quint32 bits = DefaultWorkDayBits(month);
        db().exec(QStringLiteral("insert into dolmExt (Godina_Mesec, ObBrDni, BrDni, MRZ, VidKlas, RabDniBits) "
                                 "values (?, ?, ?, 240, 1, ?)"),
                  {MonthKey(month), month.daysInMonth(), qPopulationCount(bits), qint64(bits)});
        InsertRecord(db(), QStringLiteral("dolmVedom"),
                     {{QStringLiteral("godina_mesec"), MonthKey(month)}, {QStringLiteral("nomer"), 1},
                      {QStringLiteral("ime"), ime}, {QStringLiteral("Vid"), 2},
                      {QStringLiteral("EGN"), QStringLiteral("7501010010")}});
    }

    FakeCabArchiver archiver;
    QString firm;
    std::unique_ptr<TDolmShell> shell;
    TMainForm *form = nullptr;
};

TEST_F(CompareCommandTest, TheTopPanelButtonComparesTheShownMonthInTheBrowser)
{
    addMonthWithRow(QDate(2011, 5, 1), QStringLiteral("Ана"));
    addMonthWithRow(QDate(2011, 6, 1), QStringLiteral("Анна"));
    form->SetYear(2011);
    form->SetMonth(6);
    form->StartEntry();
    QApplication::processEvents();
    sink.clear();

    // With DEFAULT the report goes to the URL opener; the check that no process was started
    // depends on this setting.
    TIniFile(work + QStringLiteral("/dolm.ini")).WriteString(QStringLiteral("Options"), QStringLiteral("Browser"),
                                                             QStringLiteral("DEFAULT"));
    RecordingProcessStarter starter;
    RecordingUrlOpener opener;
    // Declared after the two recorders, so it is destroyed before them and no launcher is left
    // pointing at a dead object.
    ScopedBrowserLaunchers recorded(&starter, &opener);

    auto *button = form->TopPanel()->findChild<QPushButton *>(QStringLiteral("btn_Compare"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Сравняване с миналия месец (тестова версия)"));
    button->click();

    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_TRUE(starter.starts.empty());
    QFile file(opener.opened.front().toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray html = file.readAll();
    // June is shown, so May is the month it is compared with.
    EXPECT_TRUE(html.contains("<b>05.2011</b>"));
    EXPECT_TRUE(html.contains("<b>06.2011</b>"));
    // The report is written in Windows-1251 while this source is UTF-8, so the Cyrillic text is
    // searched for by its bytes.
    EXPECT_TRUE(html.contains("<td>\xEF\xF0\xEE\xEC\xE5\xED\xE5\xED\xEE \xE8\xEC\xE5</td>")); // "променено име"
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(CompareCommandTest, TheSelfInsuredPartIsInstalledWhileTheShellLives)
{
    EXPECT_TRUE(static_cast<bool>(PrintSobstVedomost()));
    // Destroying the shell must remove the part again. TearDown resets the pointer once more,
    // which does nothing on an empty one.
    shell.reset();
    EXPECT_FALSE(static_cast<bool>(PrintSobstVedomost()));
}

} // namespace
