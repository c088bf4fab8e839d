// The declaration-1 page of the information bar: its key rules, the region box and
// its edits bound to the sheet's row.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include "MainFormFixture.h"
#include "MonthLock.h"
#include "Regions.h"
#include "TInfoBar.h"
#include "TInfoPageExtVedom.h"
#include "TQdDateEdit.h"
#include "TVedomSheet.h"

namespace {

// Key of the test person: the rows are added under it and stored() looks them up by it again.
const QString s_egn = QStringLiteral("7501010010");

// Starts each test with one June row, region sixteen in the list, and the declaration page already
// showing that row. The row leaves LN4_IsLN4 unset, which the foreigner tests rely on.
class ExtVedomPageTest : public MainFormFixture
{
protected:
    void SetUp() override
    {
        MainFormFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so the failure has to
        // be checked here before the form is used.
        if (HasFatalFailure())
            return;
        // Must come before addRow, whose region is taken from RegionList().at(15).
        FillRegions();
        addRow(june, 1, QStringLiteral("Иван Петров Иванов"), s_egn, 20,
               {{QStringLiteral("Familia"), QStringLiteral("ИВАНОВ")},
                {QStringLiteral("Iniciali"), QStringLiteral("ИП")},
                {QStringLiteral("Oblast"), RegionList().at(15)},
                {QStringLiteral("Naseleno"), QStringLiteral("Пловдив")}});
        openSheet(6);
        form->N72Click();
        page = form->ExtVedomPage();
        // A fatal failure here keeps the test body from running, so the tests can use page without
        // checking it.
        ASSERT_EQ(form->InfoBar()->ActivePage(), int(ipExtVedom));
    }

    // Types the characters one by one into the edit (emptied first).
    QString typed(QLineEdit *edit, const QString &text)
    {
        // Emptying by select-all and Backspace goes through the key handling, as a user's edit
        // would, which setText would bypass.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        for (const QChar ch : text) {
            // The character travels in the event's text and the key code stays Key_unknown, so
            // Cyrillic letters need no key of their own. sendEvent delivers at once, so the text
            // returned below is already filtered.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(edit, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(edit, &release);
        }
        return edit->text();
    }

    const QDate june = QDate(Year, 6, 1);
    TInfoPageExtVedom *page = nullptr;
};

// One typing example: name becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores; edit is the widget's object name; kept is the text expected to
// survive. The strings are read as UTF-8.
struct KeyCase {
    const char *name;
    const char *edit;
    const char *input;
    const char *kept;
};

class ExtVedomKeys : public ExtVedomPageTest, public testing::WithParamInterface<KeyCase>
{
};

} // namespace

TEST_P(ExtVedomKeys, EachEditKeepsOnlyTheCharactersOfItsRule)
{
    const KeyCase &c = GetParam();
    // Found by object name, so renaming the widget makes this null, and the ASSERT stops before
    // typed() would use it.
    auto *edit = page->findChild<QLineEdit *>(QString::fromLatin1(c.edit));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(typed(edit, QString::fromUtf8(c.input)), QString::fromUtf8(c.kept));
}

// Refused characters do not use up the length limit: "4a0-00123" drops the a and the dash, takes
// 4, 0, 0, 0, 1 and then refuses 2 and 3, leaving "40001". In "ИвaнX1," the third letter is a
// Latin a, so "Ивн" remains.
INSTANTIATE_TEST_SUITE_P(
    Table, ExtVedomKeys,
    testing::Values(KeyCase{"family_letters_blank_dash_dot", "edt_Familia", "Иван-Ов. Яя", "Иван-Ов. Яя"},
                    KeyCase{"family_no_latin_or_digits", "edt_Familia", "ИвaнX1,", "Ивн"},
                    KeyCase{"initials_letters_only", "edt_Iniciali", "И. П", "ИП"},
                    KeyCase{"post_code_digits_at_most_five", "edt_PostCode", "4a0-00123", "40001"},
                    KeyCase{"region_digits_at_most_two", "edt_Oblast", "1x67", "16"},
                    KeyCase{"address_allowed", "edt_Adres", "ул. Марица №5, ет.3/4; `к'", "ул. Марица №5, ет.3/4; `к'"},
                    KeyCase{"address_refused", "edt_Adres", "Ж\"(ab)+:Я", "ЖЯ"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ExtVedomPageTest, TheRegionBoxShowsTheNumberWhileFocusedAndTakesANumberOrEmptiesTheRegion)
{
    // oblast and naseleno are the values expected in the row after the box is left, not inputs.
    struct Case {
        const char *name;
        QString typed;
        QString oblast;
        QString naseleno;
        // A number that is no region: the region is kept and the warning names it.
        bool warned;
    };
    // Region numbers count from one and the list from zero, so number 16 is at(15) and "05" below
    // is at(4).
    const QString sixteenth = RegionList().at(15);
    const QString count = QString::number(RegionList().size());
    const Case cases[] = {
        {"same_number_keeps_everything", QStringLiteral("16"), sixteenth, QStringLiteral("Пловдив"), false},
        {"another_number", QStringLiteral("1"), RegionList().at(0), QStringLiteral("Пловдив"), false},
        {"leading_zero", QStringLiteral("05"), RegionList().at(4), QStringLiteral("Пловдив"), false},
        {"last_number", count, RegionList().last(), QStringLiteral("Пловдив"), false},
        {"beyond_the_list", QString::number(RegionList().size() + 1), sixteenth, QStringLiteral("Пловдив"), true},
        {"zero", QStringLiteral("0"), sixteenth, QStringLiteral("Пловдив"), true},
        {"letters", QStringLiteral("ab"), sixteenth, QStringLiteral("Пловдив"), true},
        {"empty", QString(), QString(), QStringLiteral("Пловдив"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's unposted change, so each case starts from the stored row with
        // region sixteen.
        sheet().cancel();
        ASSERT_TRUE(sheet().fieldByName(QStringLiteral("Oblast")).asString() == sixteenth);
        form->RefreshInfoPane();
        // Focus must be elsewhere first, or the setFocus on the region box below would bring no
        // focus-in and no switch from name to number.
        page->edt_Familia->setFocus();
        EXPECT_EQ(page->edt_Oblast->text(), sixteenth);
        page->edt_Oblast->setFocus();
        EXPECT_EQ(page->edt_Oblast->text(), QStringLiteral("16"));
        EXPECT_EQ(sheet().state(), TDataSetState::Browse) << "entering writes nothing";
        sink.clear();
        // setText skips the key rule, which lets "ab" reach the box and tests the check made on
        // leaving it. Nothing is written until the focus moves on.
        page->edt_Oblast->setText(c.typed);
        page->edt_Familia->setFocus();
        EXPECT_EQ(sheet().fieldByName(QStringLiteral("Oblast")).asString(), c.oblast);
        EXPECT_EQ(sheet().fieldByName(QStringLiteral("Naseleno")).asString(), c.naseleno);
        EXPECT_EQ(page->edt_Oblast->text(), c.oblast);
        if (c.warned) {
            EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Няма област с номер ") + c.typed
                                                + QStringLiteral(". Въведете номер от 1 до ") + count
                                                + QStringLiteral(" или изберете областта.")});
            EXPECT_EQ(sheet().state(), TDataSetState::Browse) << "a refused number writes nothing";
        } else {
            EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
        }
    }

    // An empty place takes the region's name.
    sheet().cancel();
    // The cases above all had a town and kept it; with the town empty, number 3 must put at(2)
    // into both fields.
    sheet().fieldByName(QStringLiteral("Naseleno")).setAsString(QString());
    page->edt_Oblast->setFocus();
    page->edt_Oblast->setText(QStringLiteral("3"));
    page->edt_Familia->setFocus();
    EXPECT_EQ(sheet().fieldByName(QStringLiteral("Oblast")).asString(), RegionList().at(2));
    EXPECT_EQ(sheet().fieldByName(QStringLiteral("Naseleno")).asString(), RegionList().at(2));
    sheet().cancel();
}

TEST_F(ExtVedomPageTest, TheRegionPickerWritesTheChosenRegionAndMovesOnToTheTownBoxButNotInALockedMonth)
{
    EXPECT_TRUE(page->btn_Oblast->isHidden()) << "no picker set";
    QStringList offered;
    // Captured by reference, so changing it later steers the next click: a name means chosen, an
    // empty string means cancelled.
    QString answer = RegionList().at(2);
    // name goes in as the row's current region and comes out as the choice; returning false means
    // cancelled. The lambda refers to this test's locals, so it may be called only while the test
    // body runs.
    page->SetOblastChooser([&](QWidget *, QString &name) {
        offered << name;
        if (answer.isEmpty())
            return false;
        name = answer;
        return true;
    });
    EXPECT_FALSE(page->btn_Oblast->isHidden());
    EXPECT_EQ(page->btn_Oblast->text(), QStringLiteral("..."));

    // Chosen while the box holds the number: the box's leaving does not undo the choice.
    page->edt_Oblast->setFocus();
    ASSERT_EQ(page->edt_Oblast->text(), QStringLiteral("16"));
    // click() does not move the focus itself, so the box still holds "16" when the choice is
    // written. Moving on to the town box then makes it lose focus, and taking that "16" again
    // would bring back at(15).
    page->btn_Oblast->click();
    // The picker is offered the region's name even though the box shows its number at that moment.
    EXPECT_EQ(offered, QStringList{RegionList().at(15)});
    EXPECT_EQ(sheet().fieldByName(QStringLiteral("Oblast")).asString(), RegionList().at(2));
    EXPECT_EQ(sheet().fieldByName(QStringLiteral("Naseleno")).asString(), QStringLiteral("Пловдив"));
    EXPECT_EQ(page->edt_Oblast->text(), RegionList().at(2));
    EXPECT_TRUE(page->edt_Naseleno->hasFocus());

    // Cancelled: nothing changes.
    answer.clear();
    page->btn_Oblast->click();
    EXPECT_EQ(sheet().fieldByName(QStringLiteral("Oblast")).asString(), RegionList().at(2));
    // Brings back the stored region sixteen, which the locked-month check below expects to find
    // untouched.
    sheet().cancel();

    // A locked month: the button is disabled and its click does nothing.
    answer = RegionList().at(0);
    offered.clear();
    form->LockClick();
    EXPECT_FALSE(page->btn_Oblast->isEnabled());
    // click() on a disabled button does nothing, so the button is enabled by force to show that
    // its handler checks the lock as well.
    page->btn_Oblast->setEnabled(true);
    page->btn_Oblast->click();
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_EQ(sheet().fieldByName(QStringLiteral("Oblast")).asString(), RegionList().at(15));
    EXPECT_EQ(sheet().state(), TDataSetState::Browse);
}

TEST_F(ExtVedomPageTest, AnEmptyBirthDateShowsBlankAndClearingTheDateEmptiesTheField)
{
    page->cb_IsLN4->click();
    ASSERT_TRUE(sheet().fieldByName(QStringLiteral("LN4_DataRazdane")).isNull());
    // A plain QDateEdit always shows some date, so the null field needs its own blank display.
    EXPECT_EQ(page->dtp_DataRazdane->text(), QString());
    // The date reaches the field at once, with no change of focus and no post.
    page->dtp_DataRazdane->setDate(QDate(1980, 5, 17));
    EXPECT_EQ(page->dtp_DataRazdane->text(), QStringLiteral("17.05.1980"));
    EXPECT_EQ(sheet().fieldByName(QStringLiteral("LN4_DataRazdane")).asDate(), QDate(1980, 5, 17));
    page->dtp_DataRazdane->clear();
    EXPECT_TRUE(sheet().fieldByName(QStringLiteral("LN4_DataRazdane")).isNull());
    sheet().cancel();
}

TEST_F(ExtVedomPageTest, TheEditsWriteTheRowThroughTheSheetsPostAndALockedMonthRefusesIt)
{
    EXPECT_EQ(page->edt_Familia->text(), QStringLiteral("ИВАНОВ"));
    // Birth date and sex show for a foreigner only; an empty flag shows unticked.
    EXPECT_EQ(page->cb_IsLN4->checkState(), Qt::Unchecked);
    EXPECT_FALSE(page->cb_Pol->isVisible());
    EXPECT_FALSE(page->dtp_DataRazdane->isVisible());
    page->cb_IsLN4->click();
    EXPECT_TRUE(page->cb_Pol->isVisible());
    EXPECT_TRUE(page->dtp_DataRazdane->isVisible());
    EXPECT_EQ(sheet().state(), TDataSetState::Edit);
    page->cb_Pol->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's pick, so the
    // signal is sent by hand.
    emit page->cb_Pol->activated(1);
    EXPECT_FALSE(sheet().fieldByName(QStringLiteral("LN4_Pol")).asBoolean());
    // A null field could also read as false, so this shows that index 1 really wrote a value.
    EXPECT_FALSE(sheet().fieldByName(QStringLiteral("LN4_Pol")).isNull());
    typed(page->edt_Familia, QStringLiteral("ПЕТРОВ"));
    ASSERT_TRUE(form->Sheet().PostRow());
    EXPECT_EQ(stored(june, s_egn, "Familia").toString(), QStringLiteral("ПЕТРОВ"));
    EXPECT_EQ(stored(june, s_egn, "LN4_IsLN4").toInt(), 1);
    EXPECT_EQ(stored(june, s_egn, "LN4_Pol").toInt(), 0);

    // In a locked month the sheet refuses the post: nothing is stored.
    form->LockClick();
    // Leaves only the messages of the refused post, so the first one can be compared below.
    sink.clear();
    typed(page->edt_Familia, QStringLiteral("ГЕОРГИЕВ"));
    EXPECT_FALSE(form->Sheet().PostRow());
    EXPECT_EQ(stored(june, s_egn, "Familia").toString(), QStringLiteral("ПЕТРОВ"));
    ASSERT_FALSE(sink.texts().isEmpty());
    EXPECT_TRUE(sink.texts().first().startsWith(QStringLiteral("Този месец е заключен"))) << sink.texts().first().toStdString();
    sheet().cancel();
}

namespace {

// Adds no rows of its own, because these tests need rows whose names and flag are empty and a
// month locked before its sheet is opened.
class ExtVedomDefaultsTest : public MainFormFixture
{
protected:
    // Returns the raw value, so a null flag can be told from one that is false.
    QVariant field(const char *name) { return sheet().fieldByName(QString::fromLatin1(name)).value(); }
};

} // namespace

TEST_F(ExtVedomDefaultsTest, AnOpenMonthFillsTheEmptyNamesAndTheFlagALockedMonthWritesNothing)
{
    // The same person in two months, with only the full name given: May gets locked and June stays
    // open.
    addRow(QDate(Year, 5, 1), 1, QStringLiteral("Иван Петров Иванов"), s_egn);
    addRow(QDate(Year, 6, 1), 1, QStringLiteral("Иван Петров Иванов"), s_egn);
    SetMonthLock(true, QDate(Year, 5, 1));
    openSheet(5);
    ASSERT_TRUE(form->MonthLocked());
    form->N72Click();
    // Runs the pending events first, so a write queued by showing the page would be seen by the
    // checks below.
    QApplication::processEvents();
    EXPECT_EQ(sheet().state(), TDataSetState::Browse) << "merely viewing a locked month";
    EXPECT_TRUE(field("Familia").toString().isEmpty());
    EXPECT_TRUE(field("LN4_IsLN4").isNull());
    EXPECT_EQ(form->ExtVedomPage()->cb_IsLN4->checkState(), Qt::Unchecked);
    EXPECT_TRUE(sink.messages().empty()) << sink.texts().join(QLatin1Char('|')).toStdString();

    // The page stays on a month switch; showing the open month's row writes nothing.
    form->SetMonth(6);
    QApplication::processEvents();
    ASSERT_EQ(form->InfoBar()->ActivePage(), int(ipExtVedom));
    EXPECT_EQ(sheet().state(), TDataSetState::Browse) << "merely viewing an open month";
    EXPECT_TRUE(field("Familia").toString().isEmpty());
    EXPECT_TRUE(field("LN4_IsLN4").isNull());
    // The clerk's change of the row takes the defaults.
    sheet().fieldByName(QStringLiteral("dlujnost")).setAsString(QStringLiteral("Шофьор"));
    form->RefreshInfoPane();
    QApplication::processEvents();
    EXPECT_EQ(sheet().state(), TDataSetState::Edit);
    EXPECT_EQ(field("Familia").toString(), QStringLiteral("ИВАНОВ"));
    EXPECT_EQ(field("Iniciali").toString(), QStringLiteral("ИП"));
    EXPECT_FALSE(field("LN4_IsLN4").isNull());
    EXPECT_FALSE(field("LN4_IsLN4").toBool());
    EXPECT_EQ(form->ExtVedomPage()->edt_Familia->text(), QStringLiteral("ИВАНОВ"));
    // The defaults sit only in the edited row until this post; the check after it reads them back
    // from storage.
    ASSERT_TRUE(form->Sheet().PostRow());
    EXPECT_EQ(stored(QDate(Year, 6, 1), s_egn, "Iniciali").toString(), QStringLiteral("ИП"));
    EXPECT_TRUE(sink.messages().empty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}
