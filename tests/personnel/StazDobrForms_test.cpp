/*
 * Drives the seniority sheet and the voluntary contributions sheet on one employee's row and
 * checks what they show, refuse and write. Columns are typed into the shared dataset rows; a test
 * then calls the computation, builds a dialog and calls its triggers, or lets a ModalDriver click
 * the buttons of a dialog opened by a static Edit call. Results are read from the widgets, from
 * the unposted record in rows and, through stored(), from the database. The sheets end
 * differently: seniority posts the row on OK, contributions leave it in edit for the caller.
 */
#include <gtest/gtest.h>

#include <string>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "DecaFixture.h"
#include "EQdException.h"
#include "ModalDriver.h"
#include "StazConf.h"
#include "TDobrFondEditor.h"
#include "TDobrFondForm.h"
#include "TQdDateEdit.h"
#include "TStazConfForm.h"

namespace {

using Kind = RecordingMessageSink::Kind;

// ---- Seniority ----

class StazConfTest : public DecaFixture
{
protected:
    // The employee's row with the columns set and stored, the sheet on it again.
    void storeColumns(const QVariantMap &columns)
    {
        // Storing may leave messages in the sink; they are cleared so that a test sees its own
        // alone.
        typeInto(columns);
        rows.post();
        sink.clear();
    }
    QVariant field(const char *name) const { return rows.fieldByName(QString::fromLatin1(name)).value(); }
    // Every column of the current record as the dataset holds it.
    QStringList dumpRow() const
    {
        QStringList cells;
        for (int i = 0; i < rows.fieldCount(); ++i)
            cells << rows.field(i).fieldName() + QLatin1Char('=') + rows.field(i).asString();
        return cells;
    }
};

TEST_F(StazConfTest, PresetsTakeTheAppointmentDateAndTheDefaultCoefficient)
{
    // A known date that differs from the appointment date is replaced by it and the known service
    // is zeroed: 1 January 2005 with 7 years becomes 1 March 2011 with 0. An equal or missing
    // appointment date leaves the 7 years alone. A coefficient of 0 turns into 0.6, while 1.2 and
    // 0.8 are kept.
    struct Case {
        const char *name;
        QDate begDate;
        double koef;
        QDate knownDate;
        int knownYears;
        double shownKoef;
    } cases[] = {
        {"appointment_differs", QDate(2011, 3, 1), 0, QDate(2011, 3, 1), 0, 0.6},
        {"appointment_same", QDate(2005, 1, 1), 1.2, QDate(2005, 1, 1), 7, 1.2},
        {"no_appointment", QDate(), 0.8, QDate(2005, 1, 1), 7, 0.8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        storeColumns(vals({{"BegDate", c.begDate.isValid() ? QVariant(c.begDate) : QVariant()},
                           {"Klas_BegDate", QDate(2005, 1, 1)},
                           {"Klas_BegGodini", 7},
                           {"Klas_BegMeseci", 4},
                           {"Klas_BegDni", 3},
                           {"Klas_Koef", c.koef}}));
        PresetStazConf(rows);
        EXPECT_EQ(rows.fieldByName(QStringLiteral("Klas_BegDate")).asDate(), c.knownDate);
        EXPECT_EQ(field("Klas_BegGodini").toInt(), c.knownYears);
        EXPECT_EQ(field("Klas_BegMeseci").toInt(), c.knownYears == 0 ? 0 : 4);
        EXPECT_DOUBLE_EQ(field("Klas_Koef").toDouble(), c.shownKoef);
        // The presets sit in the unposted record; cancelling drops them before the next case
        // stores its own columns.
        rows.cancel();
    }
}

TEST_F(StazConfTest, CancelDiscardsThePresetsAndTheTypedValues)
{
    storeColumns(vals({{"BegDate", QDate(2011, 3, 1)}, {"Klas_BegDate", QDate(2005, 1, 1)}, {"Klas_BegGodini", 7}}));
    const QStringList before = dumpRow();
    // The driver has to exist before EditStazConf is called: that call returns when the dialog is
    // closed, and the driver's function is what closes it.
    ModalDriver<TStazConfForm> driver([](TStazConfForm &dialog) {
        EXPECT_EQ(dialog.ed_BegDate->date(), QDate(2011, 3, 1));
        EXPECT_EQ(dialog.ed_BegGodini->text(), QStringLiteral("0"));
        EXPECT_EQ(dialog.lbl_Ime->text(), QStringLiteral("Мария Иванова Петрова"));
        dialog.ed_Proc->setText(QStringLiteral("9"));
        dialog.btn_Cancel->click();
    });
    TStazConfForm::EditStazConf(rows, false);
    // Without this check, a dialog that did not open would skip the expectations inside the driver
    // unnoticed.
    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_EQ(dumpRow(), before);
}

// The row computation of a post counts the current service again, so the tests below
// type the service into the row without posting it.
TEST_F(StazConfTest, TheCoefficientGivesThePercentageOnEachTrigger)
{
    // The percentage starts at 1, a value none of the computations below gives, so a change made
    // in the hand-typed way would show. Choosing the coefficient then gives 12 × 0.6 = 7.2.
    typeInto(vals({{"Klas_CurGodini", 12}, {"Klas_Koef", 0.6}, {"Klas_Proc", 1}, {"Klas_CalcWay", 0}}));
    TStazConfForm dialog(rows, false);
    EXPECT_TRUE(dialog.rb_Manual->isChecked());
    EXPECT_FALSE(dialog.ed_Koef->isEnabled());
    dialog.KoefTrigger(); // the hand-typed way: nothing
    EXPECT_DOUBLE_EQ(field("Klas_Proc").toDouble(), 1);

    dialog.rb_Koef->click();
    EXPECT_TRUE(dialog.ed_Koef->isEnabled());
    EXPECT_DOUBLE_EQ(field("Klas_Proc").toDouble(), 7.2);

    // The coefficient left with a new value.
    rows.fieldByName(QStringLiteral("Klas_Koef")).setValue(0.5);
    // The new value goes straight into the row, so the trigger has to be called for the percentage
    // to follow: 12 × 0.5 = 6.
    dialog.KoefTrigger();
    EXPECT_DOUBLE_EQ(field("Klas_Proc").toDouble(), 6);

    // "Преизчисляване" counts the current service from the known date, then the percentage.
    rows.fieldByName(QStringLiteral("Klas_BegDate")).setValue(QDate(2011, 3, 1));
    rows.fieldByName(QStringLiteral("Klas_BegGodini")).setValue(9);
    dialog.btn_Recalc->click();
    // The count replaces the 12 typed at the start: 9 known years and no further full year since 1
    // March 2011 give 9, and 9 × 0.5 = 4.5.
    EXPECT_EQ(field("Klas_CurGodini").toInt(), 9);
    EXPECT_DOUBLE_EQ(field("Klas_Proc").toDouble(), 4.5);
    dialog.reject();
}

TEST_F(StazConfTest, LeavingTheKnownDaysCountsOnlyAnEmptyCurrentService)
{
    // The typed 3 differs from the 9 a count would give. The first exit thus shows that a filled
    // service is left alone, and the second, after it is set to 0, that zero counts as empty.
    typeInto(vals({{"Klas_BegDate", QDate(2011, 3, 1)}, {"Klas_BegGodini", 9}, {"Klas_CurGodini", 3}}));
    TStazConfForm dialog(rows, false);
    dialog.BegDniExit();
    EXPECT_EQ(field("Klas_CurGodini").toInt(), 3);
    rows.fieldByName(QStringLiteral("Klas_CurGodini")).setValue(0);
    dialog.BegDniExit();
    EXPECT_EQ(field("Klas_CurGodini").toInt(), 9);
    dialog.reject();
}

TEST_F(StazConfTest, OkWritesTheWayAndPostsThroughTheSheet)
{
    // The net pay is emptied first, so that the value found after OK must come from the
    // computation run by the post.
    typeInto(vals({{"Klas_BegDate", QDate(2011, 3, 1)}, {"Klas_BegGodini", 12}, {"Klas_CurGodini", 12}, {"Klas_Koef", 0.6},
                   {"ChistaSuma", QVariant()}}));
    ModalDriver<TStazConfForm> driver([](TStazConfForm &dialog) {
        dialog.rb_Koef->click();
        dialog.btn_OK->click();
    });
    TStazConfForm::EditStazConf(rows, false);
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_EQ(stored(employee, QStringLiteral("Klas_CalcWay")).toInt(), 2);
    // The sheet's post ran the row computation: the current service counted from the
    // known date, the net pay computed.
    EXPECT_EQ(stored(employee, QStringLiteral("Klas_CurGodini")).toInt(), 12);
    EXPECT_DOUBLE_EQ(stored(employee, QStringLiteral("Klas_Proc")).toDouble(), 7.2);
    EXPECT_FALSE(stored(employee, QStringLiteral("ChistaSuma")).isNull());

    // The hand-typed way is written as 0.
    ModalDriver<TStazConfForm> manual([](TStazConfForm &dialog) {
        dialog.rb_Manual->click();
        dialog.btn_OK->click();
    });
    TStazConfForm::EditStazConf(rows, false);
    EXPECT_EQ(stored(employee, QStringLiteral("Klas_CalcWay")).toInt(), 0);
}

TEST_F(StazConfTest, ALockedMonthDisablesOk)
{
    host.locked = true;
    TStazConfForm dialog(rows, true);
    EXPECT_FALSE(dialog.btn_OK->isEnabled());
    EXPECT_TRUE(dialog.btn_Cancel->isEnabled());
    dialog.reject();
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
}

// ---- Voluntary contributions ----

class DobrFondTest : public DecaFixture
{
protected:
    // Leaves the row in edit with a gross pay of 1250 and 50 in NormPrizRazh, which makes the
    // contributions' base 1250 − 50 = 1200.
    void SetUp() override
    {
        DecaFixture::SetUp();
        // An assertion that fails in the base SetUp returns from that function alone, so the rest
        // has to be stopped here.
        if (HasFatalFailure())
            return;
        typeInto(vals({{"Vsitschko", 1250}, {"NormPrizRazh", 50}}));
        rows.post();
        // The computation after the post sets the gross pay: it is set again, unposted.
        typeInto(vals({{"Vsitschko", 1250}, {"NormPrizRazh", 50}}));
        sink.clear();
    }
};

using Field = TDobrFondEditor::Field;

// One table row: the text with which a field of one kind is left, and what comes of it. A refused
// text is expected to leave 0 in the field and in its amount. For OtRabot, itself an amount,
// percent is not compared.
struct DobrCheckCase {
    const char *name;
    int kind; // 0-based: pension 0 (group 1), health 1 (group 2), unemployment 2 (group 1)
    Field field;
    const char *text;
    const char *message; // empty: accepted
    double percent;      // the kind's field after the check
    const char *amount;  // the field's amount
};

class DobrFondChecks : public DobrFondTest, public testing::WithParamInterface<DobrCheckCase> {};

TEST_P(DobrFondChecks, CheckTheLeftFieldAndSetItsAmount)
{
    const DobrCheckCase &c = GetParam();
    TDobrFondEditor editor(rows);
    EXPECT_EQ(editor.GrossBase(), 1200.0L);
    // Pension 6 % with relief is there beside the checked field.
    ASSERT_EQ(editor.Leave(Field::Percent, QStringLiteral("6")), QString());
    // Select takes the texts of the fields of the kind being left and returns an empty string when
    // it accepts them. The 6 repeats what Leave has just taken, so the pension keeps it when
    // another kind becomes current.
    ASSERT_EQ(editor.Select(c.kind, QStringLiteral("6"), QStringLiteral("0"), QStringLiteral("0")), QString());
    EXPECT_EQ(editor.Leave(c.field, QString::fromUtf8(c.text)), QString::fromUtf8(c.message));
    const TDobrVnoska &kind = editor.Kinds()[size_t(c.kind)];
    switch (c.field) {
    // Percent gives the amount in PrediDOD and Percent2 the one in SledDOD, both from the base of
    // 1200. Four decimals are compared, so 0.333 % must give 3.9960 and not a sum rounded to 4.00.
    case Field::Percent:
        EXPECT_EQ(kind.Percent, c.percent);
        EXPECT_EQ(kind.PrediDOD.toString(4), QString::fromLatin1(c.amount));
        break;
    case Field::Percent2:
        EXPECT_EQ(kind.Percent2, c.percent);
        EXPECT_EQ(kind.SledDOD.toString(4), QString::fromLatin1(c.amount));
        break;
    case Field::OtRabot:
        EXPECT_EQ(kind.OtRabot.toString(4), QString::fromLatin1(c.amount));
        break;
    }
}

const char *const s_limitMessage =
    "Сумата от процентите от брут.възн. служещи за данъчно облекчение\n\rнадвишава лимита от 10%";
const char *const s_noPercent = "Въведете процент от брутното възнаграждение";
const char *const s_range = "Процентът от брутното възнаграждение трябва да е от 1 до 100";

// The 10 % limit adds up the relief percentages of one group: unemployment 5 beside the pension's
// 6 gives 11 and is refused, while 4 gives exactly 10 and is accepted, with 4 % of 1200 = 48.
// Health 5 belongs to the other group and is not added; 7.125 in Percent2 does not count towards
// the limit. A decimal comma is read too: 12,5 becomes 12.5000.
INSTANTIATE_TEST_SUITE_P(
    Table, DobrFondChecks,
    testing::Values(
        DobrCheckCase{"no_number", 1, Field::Percent, "abc", s_noPercent, 0, "0.0000"},
        DobrCheckCase{"below_zero", 1, Field::Percent2, "-1", s_range, 0, "0.0000"},
        DobrCheckCase{"above_100", 1, Field::Percent2, "100.5", s_range, 0, "0.0000"},
        DobrCheckCase{"zero_accepted", 1, Field::Percent2, "0", "", 0, "0.0000"},
        DobrCheckCase{"group_limit", 2, Field::Percent, "5", s_limitMessage, 0, "0.0000"},
        DobrCheckCase{"group_limit_reached", 2, Field::Percent, "4", "", 4, "48.0000"},
        DobrCheckCase{"other_group_accepted", 1, Field::Percent, "5", "", 5, "60.0000"},
        DobrCheckCase{"without_relief_no_limit", 2, Field::Percent2, "7.125", "", 7.125, "85.5000"},
        DobrCheckCase{"four_decimals", 1, Field::Percent2, "0.333", "", 0.333, "3.9960"},
        DobrCheckCase{"employer_no_number", 0, Field::OtRabot, "x1", "Въведете валидна сума за сметка на работодателя или 0",
                      0, "0.0000"},
        DobrCheckCase{"employer_negative", 0, Field::OtRabot, "-5",
                      "Сумата за сметка на работодателя трябва да е положително число", 0, "0.0000"},
        DobrCheckCase{"employer_amount", 0, Field::OtRabot, "12,5", "", 0, "12.5000"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DobrFondTest, TheSelectionReturnsToAKindWhoseFieldsFail)
{
    TDobrFondForm dialog(rows, false);
    EXPECT_EQ(dialog.lbl_Base->text(), QStringLiteral("1200.00"));
    EXPECT_EQ(dialog.grid->item(0, 0)->text(), QStringLiteral("Доброволно пенсионно осиг."));
    EXPECT_EQ(dialog.grid->columnWidth(0), 290);
    EXPECT_EQ(dialog.grid->currentRow(), 0);

    dialog.ed_Percent->setText(QStringLiteral("6"));
    dialog.PercentExit();
    EXPECT_EQ(dialog.ed_PrediDOD->text(), QStringLiteral("72.00"));
    EXPECT_EQ(dialog.grid->item(0, 1)->text(), QStringLiteral("6.00%"));
    EXPECT_EQ(dialog.grid->item(0, 2)->text(), QStringLiteral("72.00"));

    // An employer amount typed but not left fails the change of kind.
    dialog.ed_OtRabot->setText(QStringLiteral("-3"));
    // The check runs on the change of row, so after the message the sheet has to put the selection
    // back on row 0.
    dialog.grid->setCurrentCell(2, 0);
    EXPECT_EQ(sink.texts(Kind::Box),
              QStringList{QStringLiteral("Сумата за сметка на работодателя трябва да е положително число")});
    EXPECT_EQ(dialog.grid->currentRow(), 0);

    dialog.ed_OtRabot->setText(QStringLiteral("10"));
    dialog.grid->setCurrentCell(2, 0);
    EXPECT_EQ(dialog.grid->currentRow(), 2);
    EXPECT_EQ(dialog.ed_Percent->text(), QStringLiteral("0"));
    // This column adds the employer's amount to the contribution: 72 + 10 = 82.
    EXPECT_EQ(dialog.grid->item(0, 2)->text(), QStringLiteral("82.00"));

    // The other kind of group 1 now meets the pension's 6 %.
    dialog.ed_Percent->setText(QStringLiteral("5"));
    dialog.PercentExit();
    // The sink still holds the message about the refused -3, so the newest one is taken. 6 + 5 =
    // 11 exceeds the limit, and the field falls back to 0.
    EXPECT_EQ(sink.texts(Kind::Box).last(), QString::fromUtf8(s_limitMessage));
    EXPECT_EQ(dialog.ed_Percent->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.ed_PrediDOD->text(), QStringLiteral("0"));
    dialog.reject();
}

TEST_F(DobrFondTest, OnlyOkWritesTheKindsAndLeavesTheRowInEdit)
{
    const auto typePension = [](TDobrFondForm &dialog) {
        dialog.ed_Percent->setText(QStringLiteral("2.5"));
        dialog.PercentExit();
        dialog.ed_OtRabot->setText(QStringLiteral("15"));
        dialog.OtRabotExit();
    };
    ModalDriver<TDobrFondForm> cancel([&](TDobrFondForm &dialog) {
        typePension(dialog);
        dialog.btn_Cancel->click();
    });
    EXPECT_FALSE(TDobrFondForm::EditDobrFond(2011, 3, false, rows));
    // The typed values stay with the dialog until OK, so the row still has 0.
    EXPECT_EQ(rows.fieldByName(QStringLiteral("DobrPens_Percent")).asFloat(), 0);

    ModalDriver<TDobrFondForm> ok([&](TDobrFondForm &dialog) {
        typePension(dialog);
        dialog.btn_OK->click();
    });
    EXPECT_TRUE(TDobrFondForm::EditDobrFond(2011, 3, false, rows));
    // The kinds are now in the row, 2.5 % of 1200 being 30, but posting or cancelling it is left
    // to the caller.
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("DobrPens_Percent")).asFloat(), 2.5);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("DobrPens_PrediDOD")).asCurrency(), Currency::fromInt(30));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("DobrPens_OtRabot")).asCurrency(), Currency::fromInt(15));
    // Nothing is stored until the row is posted.
    EXPECT_EQ(stored(employee, QStringLiteral("DobrPens_Percent")).toDouble(), 0);
}

TEST_F(DobrFondTest, ALockedMonthDisablesOk)
{
    TDobrFondForm dialog(rows, true);
    EXPECT_FALSE(dialog.btn_OK->isEnabled());
    dialog.reject();
}

} // namespace
