// The defaults per period of a kind: the periods, "Запис" and the window.

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include "FormsFixture.h"
#include "ModalDriver.h"
#include "QdValues.h"
#include "TAutoFieldGen.h"
#include "TAutoInternalField.h"
#include "TNewPeriodForm.h"
#include "TObezDefaultsForm.h"
#include "TObezDefaultsPeriods.h"
#include "TObezVid.h"

namespace {

// Seeded kinds: 2 (maternity) has defaults for arguments 2 and 5, stored for the
// period from 1 January 2002; 3 (a non-standard benefit) has none.
constexpr int s_maternity = 2;
constexpr int s_plain = 3;

class ObezDefaultsTest : public FormsFixture
{
protected:
    // Loads and formats together, because the text of a period depends on its neighbour in the
    // list.
    QStringList texts(int vid)
    {
        const QList<QDate> periods = TObezDefaultsPeriods::Load(db(), vid);
        QStringList list;
        for (int i = 0; i < periods.size(); ++i)
            list << TObezDefaultsPeriods::PeriodText(periods, i);
        return list;
    }
    // Reads the ten columns directly, without the kind, so a test sees the text as stored and not
    // a converted value. Index 0 is arg1, and a null column comes back as an empty string.
    QStringList storedArgs(int vid, const QDate &period)
    {
        QStringList args;
        for (int i = 1; i <= 10; ++i)
            args << scalar(QStringLiteral("select arg%1 from dolmObezDefs where Vid=? and Godina_Mesec=?").arg(i),
                           {vid, MonthKey(period)})
                        .toString();
        return args;
    }
    // Counts the rows of all kinds, the seeded ones included.
    int periodRows() { return scalar(QStringLiteral("select count(*) from dolmObezDefs")).toInt(); }
    static QStringList listTexts(const QListWidget &list)
    {
        QStringList texts;
        for (int i = 0; i < list.count(); ++i)
            texts << list.item(i)->text();
        return texts;
    }
    // Gives "label=text" for each generated field, or an empty list while Gen() is null.
    static QStringList labels(const TObezDefaultsForm &form)
    {
        QStringList list;
        if (form.Gen())
            for (const auto &field : form.Gen()->Fields())
                list << field->Label()->text() + QLatin1Char('=') + field->Edit()->text();
        return list;
    }

    const QDate seeded = QDate(2002, 1, 1);
};

} // namespace

// The later start is added first to prove that Load sorts by date. The end shown for a period is
// the start of the next one, and the last has tildes in its place.
TEST_F(ObezDefaultsTest, PeriodsAreListedUpToTheNextStartAndTheLastIsOpenEnded)
{
    ASSERT_TRUE(TObezDefaultsPeriods::Add(db(), s_plain, QDate(2010, 7, 1)));
    ASSERT_TRUE(TObezDefaultsPeriods::Add(db(), s_plain, QDate(2010, 1, 1)));
    EXPECT_EQ(texts(s_plain),
              (QStringList{QStringLiteral("01.01.2010-01.07.2010"), QStringLiteral("01.07.2010-~~~~~~~~~")}));
    EXPECT_EQ(texts(s_maternity), QStringList{QStringLiteral("01.01.2002-~~~~~~~~~")}) << "another kind's periods";
    // A kind without rows gives an empty list, not an error.
    EXPECT_TRUE(texts(99).isEmpty());
}

// A period may start on any day, but a kind cannot have two with the same start: Add then returns
// false and writes nothing. Defaults are looked up for the first day of a month, so the period
// from 15 March first counts for April.
TEST_F(ObezDefaultsTest, ADuplicateStartIsRefusedAndAnyDayIsKeptAsTyped)
{
    ASSERT_TRUE(TObezDefaultsPeriods::Add(db(), s_maternity, QDate(2011, 3, 15)));
    const int rows = periodRows();
    EXPECT_FALSE(TObezDefaultsPeriods::Add(db(), s_maternity, seeded)) << "the first period";
    EXPECT_FALSE(TObezDefaultsPeriods::Add(db(), s_maternity, QDate(2011, 3, 15)));
    EXPECT_EQ(periodRows(), rows);
    EXPECT_EQ(texts(s_maternity), (QStringList{QStringLiteral("01.01.2002-15.03.2011"),
                                               QStringLiteral("15.03.2011-~~~~~~~~~")}));
    // A record of March 2011 takes its month's first day: the period before.
    db().exec(QStringLiteral("update dolmObezDefs set arg5='70' where Vid=? and Godina_Mesec=?"),
              {s_maternity, MonthKey(QDate(2011, 3, 15))});
    const auto kind = TObezVid::GetVidObj(db(), s_maternity);
    TObezVidArgValues values;
    kind->GetDefaults(values, QDate(2011, 3, 1));
    // Index 4 is argument 5. The seeded period still gives 90 for March, and the 70 stored as text
    // comes back as a number for April.
    EXPECT_EQ(values[4], QVariant(90.0));
    kind->GetDefaults(values, QDate(2011, 4, 1));
    EXPECT_EQ(values[4], QVariant(70.0));

    // With the later period gone the seeded one is open-ended again, because its end was derived
    // from the start that followed.
    TObezDefaultsPeriods::Delete(db(), s_maternity, QDate(2011, 3, 15));
    EXPECT_EQ(texts(s_maternity), QStringList{QStringLiteral("01.01.2002-~~~~~~~~~")});
}

TEST_F(ObezDefaultsTest, SaveStoresTheTypedValuesClearsABlankFieldAndKeepsTheOthers)
{
    // "keep" is no valid date although argument 1 is one, so it also proves that Save neither
    // checks nor rewrites an argument it is not given.
    db().exec(QStringLiteral("update dolmObezDefs set arg1='keep' where Vid=?"), {s_maternity});
    const auto kind = TObezVid::GetVidObj(db(), s_maternity);
    // Each entry is an argument number, its type and the typed text. A text of spaces counts as
    // blank and clears the argument, which GetDefaults then returns as null without falling back
    // to 90. An empty result means that the values were stored.
    const auto refusal = TObezDefaultsPeriods::Save(
        *kind, seeded, {{2, ftInteger, QStringLiteral("140")}, {5, ftFloat, QStringLiteral("  ")}});
    EXPECT_FALSE(refusal.has_value());
    const QStringList args = storedArgs(s_maternity, seeded);
    EXPECT_EQ(args[0], QStringLiteral("keep")) << "an argument the window does not show";
    EXPECT_EQ(args[1], QStringLiteral("140"));
    EXPECT_EQ(args[4], QString()) << "the cleared default stays cleared";
    TObezVidArgValues values;
    kind->GetDefaults(values, QDate(2011, 1, 1));
    EXPECT_TRUE(VarIsNull(values[4]));
}

struct RefusalCase
{
    const char *name;
    // The refusal has to hand this number back, which tells the caller which field was wrong.
    int number;
    int type;
    const char *text;
    const char *warning;
};

class ObezDefaultsRefusal : public ObezDefaultsTest, public testing::WithParamInterface<RefusalCase> {};

// The fields have to be checked before the first write. If Save stored them one by one, 150 would
// already have replaced the 135 of argument 2 when the second field is refused.
TEST_P(ObezDefaultsRefusal, TextThatIsNoValueOfItsTypeIsRefusedAndNothingIsStored)
{
    const RefusalCase &c = GetParam();
    const auto kind = TObezVid::GetVidObj(db(), s_maternity);
    const QStringList before = storedArgs(s_maternity, seeded);
    // A valid field comes first: it is not stored either.
    const auto refusal = TObezDefaultsPeriods::Save(
        *kind, seeded, {{2, ftInteger, QStringLiteral("150")}, {c.number, c.type, QString::fromUtf8(c.text)}});
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->Number, c.number);
    EXPECT_EQ(refusal->Message, QString::fromUtf8(c.warning));
    EXPECT_EQ(storedArgs(s_maternity, seeded), before);
}

// The type passed in decides the check and the message: an integer takes no decimals, a real
// number takes a point and not a comma, and a date has to exist in the calendar.
INSTANTIATE_TEST_SUITE_P(
    Table, ObezDefaultsRefusal,
    testing::Values(RefusalCase{"integer_letters", 3, ftInteger, "abc", "Въведете коректно число"},
                    RefusalCase{"integer_with_decimals", 3, ftInteger, "12.5", "Въведете коректно число"},
                    RefusalCase{"real_with_comma", 5, ftFloat, "80,5", "Въведете коректно число"},
                    RefusalCase{"real_letters", 5, ftFloat, "abc", "Въведете коректно число"},
                    RefusalCase{"date_that_does_not_exist", 1, ftDateTime, "31.02.2011", "Въведете коректна дата"}),
    [](const auto &info) { return std::string(info.param.name); });

// The driver has to exist before Execute is called, because Execute stays in the modal loop until
// the window closes and the lambda runs inside it.
TEST_F(ObezDefaultsTest, TheWindowShowsThePeriodsFieldsAndStoresThem)
{
    ModalDriver<TObezDefaultsForm> driver([this](TObezDefaultsForm &form) {
        // Qt reports a focus widget only for the active window, so the focus check further down
        // depends on this.
        QApplication::setActiveWindow(&form);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Стойности по подразбиране"));
        EXPECT_EQ(form.Label1->text(), QStringLiteral("Обезщетение:"));
        EXPECT_EQ(form.lbl_ObezName->text(), QStringLiteral("Болнични-раждане"));
        EXPECT_EQ(listTexts(*form.lb_Periods), QStringList{QStringLiteral("01.01.2002-~~~~~~~~~")});
        EXPECT_EQ(form.btn_DeletePeriod->text(), QStringLiteral("Изтриване\nна период"));
        // Arguments 2 and 5 get a field because they are the ones with a default in this period.
        EXPECT_EQ(labels(form), (QStringList{QStringLiteral("Общ брой дни в болнични:=135"),
                                             QStringLiteral("Процент:=90")}));
        EXPECT_TRUE(form.btn_Save->isEnabled());
        EXPECT_FALSE(form.lbl_NoFieldsMessage->isVisible());
        // "Отказ" drops the edits.
        form.Gen()->EditOf(5)->setText(QStringLiteral("55"));
        form.btn_Cancel->click();
        // Cancel leaves the window open and puts the stored value back.
        EXPECT_EQ(form.Gen()->EditOf(5)->text(), QStringLiteral("90"));
        // A wrong number is refused with the field focused.
        form.Gen()->EditOf(5)->setText(QStringLiteral("80,5"));
        form.btn_Save->click();
        // The sink collects messages over the whole test, so this also shows that opening the
        // window and cancelling reported nothing.
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Въведете коректно число")});
        EXPECT_EQ(storedArgs(s_maternity, seeded)[4], QStringLiteral("90"));
        EXPECT_EQ(QApplication::focusWidget(), form.Gen()->EditOf(5));
        // A blank field is accepted where "80,5" was not: argument 5 is cleared and argument 2
        // becomes 140. Saving does not close the window, which is why it gets a click of its own
        // afterwards.
        form.Gen()->EditOf(5)->setText(QString());
        form.Gen()->EditOf(2)->setText(QStringLiteral("140"));
        form.btn_Save->click();
        form.BitBtn1->click();
    });
    // The result is Rejected even after a successful save, so the stored rows are what tells
    // whether something was saved.
    EXPECT_EQ(TObezDefaultsForm::Execute(s_maternity, false), int(QDialog::Rejected));
    EXPECT_TRUE(driver.ran());
    const QStringList args = storedArgs(s_maternity, seeded);
    EXPECT_EQ(args[1], QStringLiteral("140"));
    EXPECT_EQ(args[4], QString());
}

// Takes a kind from no period to one and back again. With an empty list there is nothing to save,
// restore or delete, so the three buttons are disabled.
TEST_F(ObezDefaultsTest, AKindWithoutPeriodsGetsOneThroughNewPeriodAndLosesItOnDelete)
{
    ModalDriver<TObezDefaultsForm> driver([this](TObezDefaultsForm &form) {
        EXPECT_EQ(form.Label1->text(), QStringLiteral("Удръжка:"));
        EXPECT_EQ(form.lb_Periods->count(), 0);
        EXPECT_FALSE(form.btn_Save->isEnabled());
        EXPECT_FALSE(form.btn_Cancel->isEnabled());
        EXPECT_FALSE(form.btn_DeletePeriod->isEnabled());
        {
            // The inner dialog needs a driver of its own, created before the click, because the
            // click returns only after the dialog has closed. The date that does not exist leaves
            // the dialog open with a message, and the valid one closes it.
            ModalDriver<TNewPeriodForm> newPeriod([this](TNewPeriodForm &dialog) {
                EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Нов период"));
                dialog.edt_ByDate->setText(QStringLiteral("31.02.2011"));
                dialog.BitBtn1->click();
                EXPECT_TRUE(dialog.isVisible());
                EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Въведете валидна дата")});
                dialog.edt_ByDate->setText(QStringLiteral("01.03.2011"));
                dialog.BitBtn1->click();
            });
            form.btn_NewPeriod->click();
            EXPECT_TRUE(newPeriod.ran());
        }
        EXPECT_EQ(listTexts(*form.lb_Periods), QStringList{QStringLiteral("01.03.2011-~~~~~~~~~")});
        EXPECT_EQ(form.ShownPeriod(), QDate(2011, 3, 1));
        EXPECT_TRUE(form.lbl_NoFieldsMessage->isVisible()) << "no argument has a default";
        EXPECT_TRUE(form.btn_DeletePeriod->isEnabled());
        {
            // The same start again: the period is selected, nothing is created.
            ModalDriver<TNewPeriodForm> again([](TNewPeriodForm &dialog) {
                dialog.edt_ByDate->setText(QStringLiteral("01.03.2011"));
                dialog.BitBtn1->click();
            });
            form.btn_NewPeriod->click();
        }
        // The message about the invalid date is still in the sink, so only the last one is
        // compared.
        EXPECT_EQ(sink.texts().last(), QStringLiteral("Вече има създаден такъв период"));
        // Two seeded rows and the one created here; the repeated start added none.
        EXPECT_EQ(periodRows(), 3);
        form.btn_DeletePeriod->click();
        EXPECT_EQ(form.lb_Periods->count(), 0);
        EXPECT_FALSE(form.btn_Save->isEnabled());
        form.reject();
    });
    // The second argument chooses the label of the window: true gives "Удръжка:", false in the
    // test above "Обезщетение:".
    TObezDefaultsForm::Execute(s_plain, true);
    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(periodRows(), 2) << "the seeded periods only";
}
