// The payment-orders command over fakes of its dialogs.

#include <gtest/gtest.h>

#include "PlatejniClick.h"
#include "PlatejniFixture.h"
#include "QStringPrinter.h"

namespace {

const QString question = QStringLiteral("Вече сте разпечатвали платежни за този месец.\n\rЖелаете ли платежните да "
                                        "бъдат генерирани отново?");

// Which dialog cancels, and what the fakes record.
struct Script {
    // The defaults let every dialog through, so a test changes just the step it is about.
    bool period = true;
    bool podatel = true;
    QString place = QStringLiteral("София");
    bool poluch = true;
    bool selectPars = true;
    QStringList codes{QStringLiteral("$ДОД")};
};

class PlatejniClickTest : public PlatejniFixture
{
protected:
    // The command is started for May 2011, but the period dialog picks June. The checks on June
    // orders therefore also show that the chosen period is used.
    bool run(const Script &script)
    {
        TPlatejniDialogs dialogs;
        dialogs.ChoosePeriod = [&](int &year, int &month) {
            shown << QStringLiteral("period");
            year = 2011;
            month = 6;
            return script.period;
        };
        dialogs.Podatel = [&](TPodatelChoice &choice) {
            shown << QStringLiteral("podatel");
            choice.Place = script.place;
            return script.podatel;
        };
        dialogs.Poluch = [&] {
            shown << QStringLiteral("poluch");
            return script.poluch;
        };
        dialogs.SelectPars = [&](QStringList &codes) {
            shown << QStringLiteral("pars");
            codes = script.codes;
            return script.selectPars;
        };
        dialogs.Edit = [&](TPlatejni &platejni) {
            // Records the number of orders the form receives, so "edit:0" means that it opened on
            // an empty list.
            shown << QStringLiteral("edit:%1").arg(platejni.Orders().recordCount());
        };
        return RunPlatejni(db(), op(), 2011, 5, dialogs);
    }

    void storedOrder()
    {
        db().exec(QStringLiteral("insert into dolmPlatejni (Godina_Mesec, Generated, Vid, SUMA) values ('2011-06-01', 1, 1, 5)"));
    }

    QStringList shown;
};

struct CancelCase {
    const char *name;
    Script script;
    QStringList shown;
};

class PlatejniClickCancel : public PlatejniClickTest, public testing::WithParamInterface<CancelCase>
{
};

// Each cancellation ends the command before generation, counted as not done.
TEST_P(PlatejniClickCancel, EndsTheCommandWithoutTouchingTheOrders)
{
    const CancelCase &c = GetParam();
    storedOrder();
    // The question about stored orders comes after the period dialog, so no answer is prepared
    // when that dialog cancels.
    if (c.script.period)
        sink.answer(mrYes);
    const bool done = run(c.script);
    EXPECT_FALSE(done);
    EXPECT_EQ(shown, c.shown);
    // The stored order must still be there, though the user agreed to generate again: nothing is
    // deleted before the last dialog is accepted.
    EXPECT_EQ(orders(QDate(2011, 6, 1)).size(), 1);
}

// Takes a plain function pointer, which a lambda without captures converts to, and applies it to a
// fresh default script.
Script with(void (*change)(Script &))
{
    Script s;
    change(s);
    return s;
}

// Two cases accept their dialog and still end the command: a place made of a blank, and an empty
// choice of paragraphs.
INSTANTIATE_TEST_SUITE_P(
    Table, PlatejniClickCancel,
    testing::Values(
        CancelCase{"period", with([](Script &s) { s.period = false; }), {"period"}},
        CancelCase{"podatel", with([](Script &s) { s.podatel = false; }), {"period", "podatel"}},
        CancelCase{"empty_place", with([](Script &s) { s.place = QStringLiteral(" "); }), {"period", "podatel"}},
        CancelCase{"poluch", with([](Script &s) { s.poluch = false; }), {"period", "podatel", "poluch"}},
        CancelCase{"pars", with([](Script &s) { s.selectPars = false; }), {"period", "podatel", "poluch", "pars"}},
        CancelCase{"no_pars", with([](Script &s) { s.codes.clear(); }), {"period", "podatel", "poluch", "pars"}}),
    [](const auto &info) { return std::string(info.param.name); });

// Stored orders open without generating on "No"; "Yes" generates them again.
TEST_F(PlatejniClickTest, StoredOrdersOpenOrAreGeneratedAgain)
{
    storedOrder();
    sink.answer(mrNo);
    EXPECT_TRUE(run(Script()));
    EXPECT_EQ(shown, (QStringList{"period", "edit:1"}));
    EXPECT_EQ(sink.texts(), QStringList{question});

    shown.clear();
    sink.clear();
    const int bank = addBank(false, QStringLiteral("БНБ"), QStringLiteral("Централно"), QStringLiteral("BNBGBGSF"));
    addRecipient(QStringLiteral("$ДОД"), bank, ibanNap);
    sink.answer(mrYes);
    EXPECT_TRUE(run(Script()));
    // The stored generated order is gone and no new one took its place.
    EXPECT_EQ(shown, (QStringList{"period", "podatel", "poluch", "pars", "edit:0"}));
    EXPECT_TRUE(orders(QDate(2011, 6, 1)).isEmpty());
}

// Without stored orders there is no question; a refused order ends the command
// without the orders form.
TEST_F(PlatejniClickTest, NoQuestionForANewMonthAndNoFormAfterARefusal)
{
    // The order belongs to May, so it raises no question for June, yet its wrong recipient IBAN
    // stops the command after all the choices are made.
    db().exec(QStringLiteral("insert into dolmPlatejni (Godina_Mesec, Generated, Vid, SUMA, Poluch_IBAN) "
                             "values ('2011-05-01', 0, 9, 5, 'BG81BNBG96611020345678')"));
    EXPECT_FALSE(run(Script()));
    EXPECT_EQ(shown, (QStringList{"period", "podatel", "poluch", "pars"}));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Сметката на получателя е грешна")});
    EXPECT_TRUE(orders(QDate(2011, 6, 1)).isEmpty());
}

} // namespace
