/*
 * Exercises the main window without showing it: tests set and click the widgets exposed by each
 * page, then compare labels, counters and recorded messages. Settings and record files are written
 * to a temporary folder before the window is built on it, and FormActivate comes before work with
 * records, because it checks the employer and opens the data. The clock stands at 20 March 2026.
 * Page numbers differ from tab positions: pages 1 to 3 sit on tabs 0 to 2, tab 3 holds the
 * information page, and page 4 is on tab 4.
 */
#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "ClaimsFixtures.h"
#include "ClaimsSettings.h"
#include "ModalDriver.h"
#include "RecordFile.h"
#include "RecordingMessageSink.h"
#include "ReportRecorder.h"
#include "TFBearer.h"
#include "TFCompany.h"
#include "TFMain.h"

namespace {

class TFMainTest : public testing::Test
{
protected:
    QString folder() const { return m_dir.path(); }
    // Creates the Data folder as well, since a test may call this before any window has made it.
    // The text is encoded in Windows-1251, the encoding in which the program reads the file.
    void writeIni(const QString &text)
    {
        QDir(folder()).mkpath(QStringLiteral("Data"));
        QFile file(m_dir.filePath(QStringLiteral("Data/iniConfig.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Cp1251::fromUnicode(text));
    }
    // Enters a certificate that passes the checks made on saving. Only the number varies, so that
    // two records can be told apart.
    static void fillCertificate(const TFMain::Page &p, const QString &number)
    {
        p.number->setText(number);
        p.series->setText(QStringLiteral("A"));
        p.year->setText(QStringLiteral("2009"));
        // Leave and return dates share one array: entries 0 to 2 are 1 March 2026 and entries 3 to
        // 5 are 15 March 2026, hence the offset of 3 below. Both lie before the fixture's clock.
        const char *dates[6] = {"1", "3", "2026", "15", "3", "2026"};
        for (int i = 0; i < 3; ++i) {
            p.leave[size_t(i)]->setText(QString::fromLatin1(dates[i]));
            p.back[size_t(i)]->setText(QString::fromLatin1(dates[i + 3]));
        }
        // The count agrees with the code list on the next line, which holds the single code 01.
        p.count->setText(QStringLiteral("1"));
        p.codes->setText(QStringLiteral("01;"));
        p.egn->setText(QStringLiteral("7501020018"));
        p.firstName->setText(QStringLiteral("Иван"));
        p.middleName->setText(QStringLiteral("Петров"));
        p.familyName->setText(QStringLiteral("Иванов"));
        p.accountHas->setChecked(true);
    }

    QTemporaryDir m_dir;
    RecordingMessageSink m_sink;
    FixedClock m_clock{QDateTime(QDate(2026, 3, 20), QTime(10, 0))};
};

TEST_F(TFMainTest, PagesInTheirOrderWithCaptionAndMenu)
{
    writeIni(QStringLiteral("[DataEmployer]\r\nBUL/EGN/PNF=121212121\r\n"));
    TFMain window(folder(), m_clock);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("KELDAR  Dravimor  .:: 5.0  ::. "));
    ASSERT_EQ(window.pages()->count(), 5);
    EXPECT_EQ(window.pages()->tabText(3), QStringLiteral(".:: Info ::."));
    EXPECT_EQ(window.pages()->tabText(4), QStringLiteral(".:: IA,IIA,IIIA,IVA,VA,VIA-Допълнително представени :."));
    EXPECT_EQ(window.pages()->tabToolTip(0), QStringLiteral("Болнични листове "));
    // Pages do not all have the same widgets. Those missing from a page are null pointers, so code
    // that loops over pages must test them before use.
    EXPECT_FALSE(window.page(3).codes);
    EXPECT_FALSE(window.page(3).iban);
    EXPECT_TRUE(window.page(2).count->isReadOnly());
    EXPECT_FALSE(window.page(4).count->isReadOnly());
}

TEST_F(TFMainTest, FirstStartCreatesDataWritesTheDateAndRefusedEmployerEndsTheProgram)
{
    TFMain window(folder(), m_clock);
    // With no employer on file, FormActivate opens the company dialog and blocks, so the driver
    // has to be in place first. Its reject makes the call return false, which ends the program.
    ModalDriver<TFCompany> driver([](TFCompany &dialog) { dialog.reject(); });
    EXPECT_FALSE(window.FormActivate());
    EXPECT_TRUE(driver.ran());
    EXPECT_TRUE(QDir(folder()).exists(QStringLiteral("Data")));
    ClaimsSettings settings(folder());
    EXPECT_EQ(settings.FirstStartDate(), QStringLiteral("20/03/2026"));
    // The first start leaves each page usable but empty: position 0 means that there is no current
    // record, as positions count from 1.
    for (int t = 1; t <= 4; ++t) {
        EXPECT_TRUE(window.tab(t).isWithoutRecords());
        EXPECT_EQ(window.page(t).records->text(), QStringLiteral("0"));
        EXPECT_EQ(window.page(t).position->text(), QStringLiteral("0"));
    }
}

TEST_F(TFMainTest, SaveOnPageOneUpdatesAllTotalsAndStatus)
{
    writeIni(QStringLiteral("[DataEmployer]\r\nBUL/EGN/PNF=121212121\r\n[KASA]\r\nFLAG=0\r\n"));
    TFMain window(folder(), m_clock);
    ASSERT_TRUE(window.FormActivate());
    EXPECT_TRUE(m_sink.texts().isEmpty());
    const TFMain::Page &p = window.page(1);
    fillCertificate(p, QStringLiteral("12"));
    p.save->click();
    EXPECT_EQ(m_sink.texts(), QStringList());
    EXPECT_EQ(p.status->text(), QStringLiteral("Неекспортиран"));
    // The total is common to pages 1 to 3, so a save on one of them has to refresh the labels of
    // the other two.
    for (int t = 1; t <= 3; ++t)
        EXPECT_EQ(window.page(t).total->text(), QStringLiteral("1"));
    EXPECT_EQ(p.records->text(), QStringLiteral("1"));
    EXPECT_EQ(p.position->text(), QStringLiteral("1"));
    // The window is never shown, so isVisible would be false for every widget. isHidden tells
    // whether this block was hidden itself, here because of FLAG=0.
    EXPECT_TRUE(p.memberBlock->isHidden());

    // A second record after "нов запис", then browsing shows the first one again.
    p.newRecord->click();
    EXPECT_EQ(p.egn->text(), QString());
    EXPECT_EQ(p.count->text(), QStringLiteral("0"));
    fillCertificate(p, QStringLiteral("13"));
    p.firstName->setText(QStringLiteral("Мария"));
    p.save->click();
    EXPECT_EQ(p.position->text(), QStringLiteral("2"));
    p.first->click();
    EXPECT_EQ(p.position->text(), QStringLiteral("1"));
    EXPECT_EQ(p.firstName->text(), QStringLiteral("Иван"));
    // The number was typed as 12 and comes back padded with zeros to seven digits.
    EXPECT_EQ(p.number->text(), QStringLiteral("0000012"));
    EXPECT_TRUE(p.accountHas->isChecked());
    // Going back from the first record stays there and does not wrap round to the second.
    p.previous->click();
    EXPECT_EQ(p.position->text(), QStringLiteral("1"));
}

TEST_F(TFMainTest, RecordIsShownUncutAndTheFundBlockFollowsTheSettings)
{
    writeIni(QStringLiteral("[DataEmployer]\r\nBUL/EGN/PNF=121212121\r\n[KASA]\r\nFLAG=1\r\n"));
    // Holds values longer than a user would normally enter, such as a 14-character identifier and
    // a name of 30 letters. They must appear whole, or a later save could shorten the stored
    // record.
    TInfoRecord r;
    r[RecordField::PersonId] = QStringLiteral("75010200181234");
    r[RecordField::PersonKind] = QStringLiteral("2");
    r[RecordField::FirstName] = QString(30, QChar(0x0410));
    // Ten digits and a kind digit in one field: the page must show 7501020018 and use the 2 to
    // check "memberLnch".
    r[RecordField::FundMember] = QStringLiteral("75010200182");
    r[RecordField::AttachmentCount] = QStringLiteral("123");
    r[RecordField::DocumentKind] = QStringLiteral("3");
    QDir(folder()).mkpath(QStringLiteral("Data"));
    RecordFile file(m_dir.filePath(QStringLiteral("Data/dataP.dat")), RecordFileKind::Attachments);
    file.open();
    file.append(r);

    TFMain window(folder(), m_clock);
    ASSERT_TRUE(window.FormActivate());
    const TFMain::Page &p = window.page(4);
    EXPECT_FALSE(p.memberBlock->isHidden());
    EXPECT_EQ(p.egn->text(), QStringLiteral("75010200181234"));
    EXPECT_TRUE(p.lnchKind->isChecked());
    EXPECT_EQ(p.firstName->text().size(), 30);
    EXPECT_EQ(p.count->text(), QStringLiteral("123"));
    EXPECT_EQ(p.memberId->text(), QStringLiteral("7501020018"));
    EXPECT_TRUE(p.memberLnch->isChecked());
    // The ids of the button group equal the stored document kinds, so the text "3" maps directly
    // to button 3.
    EXPECT_EQ(p.kindGroup->checkedId(), 3);
    EXPECT_TRUE(p.number->isHidden());
    EXPECT_EQ(p.status->text(), QStringLiteral("Неекспортиран"));
    // The record from page 4 is not counted in the total of pages 1 to 3.
    EXPECT_EQ(window.page(1).total->text(), QStringLiteral("0"));

    // The declaration type takes no codes.
    p.codesButton->click();
    EXPECT_EQ(m_sink.texts(), QStringList{QStringLiteral("За този тип документ не се въвежда код на приложение а само брой.")});
    // Kind 0 does carry a number, so the field hidden for kind 3 has to come back.
    p.kindGroup->button(0)->click();
    EXPECT_FALSE(p.number->isHidden());
}

TEST_F(TFMainTest, BenefitKindChangesTheHintOfPageTwo)
{
    writeIni(QStringLiteral("[DataEmployer]\r\nBUL/EGN/PNF=121212121\r\n"));
    TFMain window(folder(), m_clock);
    // The hint follows the click on the radio button at once, even though FormActivate has not
    // been called.
    window.page(2).kindGroup->button(1)->click();
    EXPECT_EQ(window.pages()->tabToolTip(1),
              QStringLiteral("Заявления за изплащане на парично\r\nобезщетение за отглеждане на малко дете "));
    window.page(2).kindGroup->button(0)->click();
    EXPECT_EQ(window.pages()->tabToolTip(1),
              QStringLiteral("Заявления за изплащане на парично\r\nобезщетение при бременност и раждане за\r\nостатъка от 135 до 315 календарни дни "));
}

TEST_F(TFMainTest, LeavingTheFieldsLooksUpThePersonAndPadsTheNumber)
{
    writeIni(QStringLiteral("[DataEmployer]\r\nBUL/EGN/PNF=121212121\r\n"));
    TInfoRecord r;
    r[RecordField::PersonId] = QStringLiteral("7501020018");
    r[RecordField::PersonKind] = QStringLiteral("0");
    r[RecordField::FirstName] = QStringLiteral("Иван");
    r[RecordField::Iban] = QStringLiteral("BG80BNBG96611020345678");
    QDir(folder()).mkpath(QStringLiteral("Data"));
    // The person is stored among the applications of page 2, while the lookup below starts from
    // page 1, so it has to search beyond the page's own records.
    RecordFile file(m_dir.filePath(QStringLiteral("Data/dataM.dat")), RecordFileKind::Applications);
    file.open();
    file.append(r);
    TFMain window(folder(), m_clock);
    ASSERT_TRUE(window.FormActivate());

    const TFMain::Page &p = window.page(1);
    p.number->setText(QStringLiteral("42"));
    // Sent directly, because a window that is not shown has no real focus to move. The handler has
    // finished by the time sendEvent returns, so the result can be checked on the next line.
    QFocusEvent leaveNumber(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(p.number, &leaveNumber);
    EXPECT_EQ(p.number->text(), QStringLiteral("0000042"));

    // A box taking the focus does not count as leaving the field.
    p.egn->setText(QStringLiteral("7501020018"));
    // This reason means that another window became active, as happens when a message box opens.
    // Treating it as leaving the field would start the lookup again from within its own message.
    QFocusEvent toBox(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(p.egn, &toBox);
    EXPECT_EQ(p.firstName->text(), QString());
    QFocusEvent leaveEgn(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(p.egn, &leaveEgn);
    EXPECT_EQ(p.firstName->text(), QStringLiteral("Иван"));
    // Shown because the record found contains an IBAN.
    EXPECT_EQ(m_sink.texts(), QStringList{QStringLiteral("Лицето е декларирало банкова сметка! ")});

    // Page 3 fills the names without the account message.
    const TFMain::Page &p3 = window.page(3);
    p3.egn->setText(QStringLiteral("7501020018"));
    // The event can be sent again because sendEvent does not take ownership of it.
    QApplication::sendEvent(p3.egn, &leaveEgn);
    EXPECT_EQ(p3.firstName->text(), QStringLiteral("Иван"));
    EXPECT_EQ(m_sink.texts().size(), 1);
    // The lookup read the record of page 2 without moving that page away from its own current
    // position.
    EXPECT_EQ(window.tab(2).position(), 1);
}

TEST_F(TFMainTest, InformationPageShowsFoldersAndCounts)
{
    writeIni(QStringLiteral("[DataEmployer]\r\nBUL/EGN/PNF=121212121\r\n[LastExport]\r\nTime=20.03.2026 10:00\r\n"));
    TFMain window(folder(), m_clock);
    ASSERT_TRUE(window.FormActivate());
    window.pages()->setCurrentIndex(3);
    // Paths on this page are shown with forward slashes and a closing "..", so the expected texts
    // are built from the folder in the same way.
    const QString root = folder() + QLatin1Char('/');
    EXPECT_EQ(window.infoLabel(0)->text(), root + QStringLiteral(".."));
    EXPECT_EQ(window.infoLabel(1)->text(), root + QStringLiteral("Data/.."));
    EXPECT_EQ(window.infoLabel(3)->text(), QStringLiteral("20.03.2026 10:00"));
    EXPECT_EQ(window.infoLabel(8)->text(), QStringLiteral("0"));
}

TEST_F(TFMainTest, DeleteActsOnThePageShownAndRefreshesTheCounters)
{
    writeIni(QStringLiteral("[DataEmployer]\r\nBUL/EGN/PNF=121212121\r\n"));
    TFMain window(folder(), m_clock);
    ASSERT_TRUE(window.FormActivate());
    const TFMain::Page &p = window.page(1);
    fillCertificate(p, QStringLiteral("12"));
    p.save->click();
    ASSERT_EQ(p.records->text(), QStringLiteral("1"));

    window.pages()->setCurrentIndex(3); // the information page: nothing is asked
    window.DeleteRecord();
    EXPECT_TRUE(m_sink.texts().isEmpty());

    window.pages()->setCurrentIndex(0);
    // The answer is set beforehand, because the question is asked and answered inside the call
    // that follows.
    m_sink.answer(mrYes);
    window.DeleteRecord();
    // Exactly one question is on record, which also confirms that the call made on the information
    // page asked nothing.
    EXPECT_EQ(m_sink.texts(), QStringList{QStringLiteral("Желаете ли записа да бъде изтрит?")});
    EXPECT_EQ(p.records->text(), QStringLiteral("0"));
    EXPECT_EQ(p.position->text(), QStringLiteral("0"));
    EXPECT_EQ(p.status->text(), QString());
    EXPECT_EQ(p.egn->text(), QString());
    // Deleting on page 1 has to refresh the shared total on the other pages too, just as saving
    // does.
    EXPECT_EQ(window.page(2).total->text(), QStringLiteral("0"));

    // The labels after an export that ended normally.
    window.ExportFinished();
    // No export has run and page 3 has no record. The label comes from ExportFinished alone, which
    // the caller must invoke only after a normal end.
    EXPECT_EQ(window.page(3).status->text(), QStringLiteral("Експортиран"));
}

TEST_F(TFMainTest, PageFiveChoosesTheTypeOfTheRecordUnderConstructionAgain)
{
    writeIni(QStringLiteral("[DataEmployer]\r\nBUL/EGN/PNF=121212121\r\n"));
    TFMain window(folder(), m_clock);
    ASSERT_TRUE(window.FormActivate());
    const TFMain::Page &p = window.page(4);
    window.pages()->setCurrentIndex(4);
    p.kindGroup->button(2)->click();
    p.save->click(); // refused by the checks, the type stays with the record
    EXPECT_EQ(m_sink.texts().size(), 1);
    // This choice is never followed by a save, so it does not reach the record.
    p.kindGroup->button(4)->click();
    window.pages()->setCurrentIndex(0);
    // Returning to the tab shows the record under construction again: kind 2, kept by the refused
    // save, replaces the unsaved 4, and the number field is hidden to match.
    window.pages()->setCurrentIndex(4);
    EXPECT_EQ(p.kindGroup->checkedId(), 2);
    EXPECT_TRUE(p.number->isHidden());
}

TEST_F(TFMainTest, LetterCommandStopsWhenTheBearerDialogIsRefused)
{
    writeIni(QStringLiteral("[DataEmployer]\r\nBUL/EGN/PNF=121212121\r\n"));
    TFMain window(folder(), m_clock);
    RecordingReportPreview preview;
    FixedExportFileChooser chooser{QString()};
    // Passed as plain pointers, so the test still owns both objects and can read what they
    // recorded.
    window.SetReportServices(&chooser, &preview);
    // The settings hold no bearer, so the command opens the bearer dialog first, and the driver
    // must be waiting to refuse it.
    ModalDriver<TFBearer> driver([](TFBearer &dialog) { dialog.reject(); });
    window.N12Click();
    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(m_sink.texts(), QStringList{QStringLiteral("Моля попълнете данните за приносителя")});
    // No file was asked for and no report was previewed, so the refusal stops the command before
    // either step and leaves nothing half done.
    EXPECT_EQ(chooser.calls, 0);
    EXPECT_TRUE(preview.names.isEmpty());
}

} // namespace
