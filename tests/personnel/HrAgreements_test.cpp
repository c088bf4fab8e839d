/*
 * These tests call the functions behind the agreement and the termination order directly, without
 * a form. An input struct is checked first, then turned into the document's named values, and
 * separately into its title, file name, type and number. The check tests start from a valid input
 * and change it, so the first failing check decides the message. The value lists also need a
 * payroll row of the person and throw without one, which the checks do not cover.
 */
#include "DopSpor.h"
#include "ZapPrekr.h"

#include <functional>

#include <gtest/gtest.h>

#include "DocValueList.h"
#include "EQdException.h"
#include "HrDocsFixture.h"
#include "QStringPrinter.h"

namespace {

const QString EGN = QStringLiteral("7501011234");
const QString Name = QStringLiteral("Иван Петров Иванов");

// Passes each check of CheckDopSpor() with no box ticked. Cases add their change to it, so a new
// mandatory field has to be filled here too, or the expected messages would change.
TDopSporInput validAgreement()
{
    TDopSporInput in;
    in.Nomer = QStringLiteral("7");
    in.Date = QDate(2010, 3, 1);
    in.TdNomer = QStringLiteral("12");
    in.TdDate = QDate(2009, 2, 3);
    return in;
}

class HrAgreementsTest : public HrDocsFixture
{
protected:
    // Leaves one used number of each kind: 5 for agreements and 9 for orders. The cases use each
    // number once with its own kind, where it is refused, and once with the other, where it is
    // free.
    void SetUp() override
    {
        HrDocsFixture::SetUp();
        addDocRow(EGN, QStringLiteral("Допълнително споразумение №5"), QStringLiteral("DOPSP"), 5);
        addDocRow(EGN, QStringLiteral("Заповед за прекратяване на тр.дог. №9"), QStringLiteral("PREKR"), 9);
    }
};

// A null `message` means the input must be accepted. `focus` is the object name of the field to
// correct, and is empty when nothing is refused or when the refusal names no field, as for a
// position without a code.
struct SporCheckCase {
    const char *name;
    std::function<void(TDopSporInput &)> change;
    const char16_t *message;
    const char *focus;
};

class DopSporChecksTest : public HrAgreementsTest, public testing::WithParamInterface<SporCheckCase>
{
};

TEST_P(DopSporChecksTest, RefusesInTheirOrderWithTheirFocus)
{
    const SporCheckCase &c = GetParam();
    // A fresh input for each case keeps one change from leaking into the next.
    TDopSporInput in = validAgreement();
    c.change(in);
    ExpectRefusal(CheckDopSpor(db(), in), c.message, c.focus);
}

// Numbers are compared by value, so "05" collides with the stored 5. "9999999999" does not fit a
// 32-bit integer and gets the same message as a missing number, and a contract number of "0"
// counts as missing. A ticked box requires its value, so leave ticked with no days is refused,
// while unticked boxes are not checked.
INSTANTIATE_TEST_SUITE_P(
    Checks, DopSporChecksTest,
    testing::Values(
        SporCheckCase{"valid", [](TDopSporInput &) {}, nullptr, ""},
        SporCheckCase{"number_of_a_termination_order_is_free", [](TDopSporInput &i) { i.Nomer = "9"; }, nullptr, ""},
        SporCheckCase{"no_number_before_no_date",
                      [](TDopSporInput &i) {
                          // Number and date are both missing, and the message about the number
                          // shows that it is checked first.
                          i.Nomer.clear();
                          i.Date = QDate();
                      },
                      u"Задайте номер на допълнителното споразумение", "ed_spor_nomer"},
        SporCheckCase{"number_too_large", [](TDopSporInput &i) { i.Nomer = "9999999999"; },
                      u"Задайте номер на допълнителното споразумение", "ed_spor_nomer"},
        SporCheckCase{"number_used", [](TDopSporInput &i) { i.Nomer = "05"; },
                      u"Вече има допълнително споразумение с този номер", "ed_spor_nomer"},
        SporCheckCase{"no_date", [](TDopSporInput &i) { i.Date = QDate(); }, u"Задайте дата на споразумението",
                      "ed_spor_data"},
        SporCheckCase{"no_contract_number", [](TDopSporInput &i) { i.TdNomer = "0"; },
                      u"Задайте номера на трудовия договор, към който се отнася допълнителното споразумение",
                      "ed_td_nomer"},
        SporCheckCase{"no_contract_date", [](TDopSporInput &i) { i.TdDate = QDate(); },
                      u"Задайте дата на трудовия договор", "ed_td_data"},
        SporCheckCase{"position_without_code", [](TDopSporInput &i) { i.DljTicked = true; },
                      u"Задайте код на професия", ""},
        SporCheckCase{"wage_not_a_number",
                      [](TDopSporInput &i) {
                          // A comma is not taken as the decimal separator, so "1,5" is no number.
                          i.VuznagrTicked = true;
                          i.Vuznagr = "1,5";
                      },
                      u"Задайте новото възнаграждения", "ed_vuznagr"},
        SporCheckCase{"percentage_zero",
                      [](TDopSporInput &i) {
                          // Zero is treated as no percentage given and has its own message,
                          // different from the one for a value above the limit.
                          i.ProcentTicked = true;
                          i.Procent = "0";
                      },
                      u"Задайте годишен процент за стаж", "ed_procent"},
        SporCheckCase{"percentage_above_100",
                      [](TDopSporInput &i) {
                          // Just above the limit; the next case shows that 100 itself is accepted.
                          i.ProcentTicked = true;
                          i.Procent = "100.5";
                      },
                      u"Процента за стаж трябва да е в интервала (0;100)", "ed_procent"},
        SporCheckCase{"percentage_100",
                      [](TDopSporInput &i) {
                          i.ProcentTicked = true;
                          i.Procent = "100";
                      },
                      nullptr, ""},
        SporCheckCase{"hours_9",
                      [](TDopSporInput &i) {
                          // One more than the longest working day of 8 hours.
                          i.ChasaTicked = true;
                          i.Chasa = "9";
                      },
                      u"Задайте работна време в часове в интервала 1..8", "ed_chasa"},
        SporCheckCase{"end_on_the_agreement_date",
                      [](TDopSporInput &i) {
                          // The end must lie after the agreement date. With the date 1 March 2010,
                          // the same day is refused and 2 March, in the next case, is accepted.
                          i.SrokTicked = true;
                          i.Srok = i.Date;
                      },
                      u"Задайте валиден срок на договора", "ed_srok"},
        SporCheckCase{"end_the_day_after",
                      [](TDopSporInput &i) {
                          i.SrokTicked = true;
                          i.Srok = i.Date.addDays(1);
                      },
                      nullptr, ""},
        SporCheckCase{"notice_zero",
                      [](TDopSporInput &i) {
                          // Notice is given in months and must be at least one, so zero is refused
                          // even though it is a number.
                          i.PredizvTicked = true;
                          i.Predizv = "0";
                      },
                      u"Задайте валиден срок на предизвестие в месеци", "ed_predizv"},
        SporCheckCase{"leave_empty", [](TDopSporInput &i) { i.OtpuskTicked = true; },
                      u"Задайте валиден брой дни полагаем платен отпуск", "ed_otpusk"}),
    [](const auto &info) { return std::string(info.param.name); });

struct PromeniCase {
    const char *name;
    std::function<void(TDopSporInput &)> tick;
    const char16_t *text;
};

// SporPromeni() works from the input alone, so these cases need no database fixture.
class SporPromeniTest : public testing::TestWithParam<PromeniCase>
{
};

TEST_P(SporPromeniTest, NumbersTheTickedBoxesOnly)
{
    TDopSporInput in = validAgreement();
    GetParam().tick(in);
    EXPECT_EQ(SporPromeni(in), QString::fromUtf16(GetParam().text));
}

// Sentences are numbered by their place among the ticked boxes, not by a fixed number per box:
// leave is 2 after the wage here, though it would be 1 alone. With nothing ticked the result is a
// prompt to fill in the changes by hand, not an empty text.
INSTANTIATE_TEST_SUITE_P(
    Sets, SporPromeniTest,
    testing::Values(
        PromeniCase{"none", [](TDopSporInput &) {}, u"<попълнете променените условия>"},
        PromeniCase{"wage_and_leave",
                    [](TDopSporInput &i) {
                        i.VuznagrTicked = true;
                        // The spaces around the amount must not reach the sentence, which says
                        // 950лв.
                        i.Vuznagr = " 950 ";
                        i.OtpuskTicked = true;
                        i.Otpusk = "25";
                    },
                    u"1.Основното месечно трудово възнаграждение става 950лв., изплащано еднократно всеки "
                    u"месец.\\n2.Основен платен годишен отпуск в размер на 25 дни.\\n"},
        PromeniCase{"position_and_end",
                    [](TDopSporInput &i) {
                        i.DljTicked = true;
                        // The code is printed as entered, eight digits with its zeros, and the
                        // date below comes out as 06.05.2011.
                        i.NKPD = "24110003";
                        i.DljName = "Главен счетоводител";
                        i.SrokTicked = true;
                        i.Srok = QDate(2011, 5, 6);
                    },
                    u"1.Длъжността се променя на \"Главен счетоводител\", код по НКПД 24110003.\\n"
                    u"2.Срокът на договора става 06.05.2011г.\\n"},
        PromeniCase{"four_hours",
                    [](TDopSporInput &i) {
                        i.ChasaTicked = true;
                        // Fewer than 8 hours gives the part-time wording; the next case shows that
                        // exactly 8 gives the full-time one.
                        i.Chasa = "4";
                    },
                    u"1.Работникът/Служителят преминава на непълно работно време - 4 часа.\\n"},
        PromeniCase{"eight_hours_and_notice",
                    [](TDopSporInput &i) {
                        i.ChasaTicked = true;
                        i.Chasa = "8";
                        i.PredizvTicked = true;
                        i.Predizv = "3";
                    },
                    u"1.Работникът/Служителят преминава на пълно работно време - 8 часа.\\n"
                    u"2.Срокът на предизвестие се договаря в размер на 3 месеца - еднакъв за двете страни.\\n"}),
    [](const auto &info) { return std::string(info.param.name); });

// Only the beginning and the end of this long sentence are compared, so its middle may change
// without failing the test.
TEST(SporPromeni, ThePercentageSentence)
{
    TDopSporInput in = validAgreement();
    in.ProcentTicked = true;
    in.Procent = "0.6";
    const QString text = SporPromeni(in);
    EXPECT_TRUE(text.startsWith(QStringLiteral("1.Допълнително месечно трудово възнаграждение се придобит трудов "
                                               "стаж и професионален опит - 0.6% за всяка година")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("изплащано еднократно всеки месец.\\n")));
}

TEST_F(HrAgreementsTest, AgreementNeedsPayrollDataAndFillsItsLines)
{
    TDopSporInput in = validAgreement();
    // The leading zeros must be gone wherever the number appears: in the values, the title, the
    // file name and the document number.
    in.Nomer = QStringLiteral("008");
    // There is no payroll row yet, so the call must throw. ADD_FAILURE() is reached only if it
    // returns, and the message has to name both the person and the EGN.
    try {
        DopSporValueList(db(), firm(), EGN, Name, in);
        ADD_FAILURE() << "no exception";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Липсва информация за служител Иван Петров Иванов с ЕГН: 7501011234"));
    }

    // The position must come from the person's latest row, January 2010, not from the older
    // December one. The February row is later still but has another EGN, so it must be ignored.
    addPayrollRow(QDate(2009, 12, 1), Name, EGN, QStringLiteral("Стар"));
    addPayrollRow(QDate(2010, 1, 1), Name, EGN, QStringLiteral("Счетоводител"));
    addPayrollRow(QDate(2010, 2, 1), QStringLiteral("Друг"), QStringLiteral("8001011234"), QStringLiteral("Шофьор"));
    const TDocValueList list = DopSporValueList(db(), firm(), EGN, Name, in);
    const std::vector<std::pair<const char *, const char16_t *>> expected{
        {"spor_promeni", u"<попълнете променените условия>"},
        {"sporNomer", u"8"},
        {"td_nomer", u"12"},
        {"td_data", u"03.02.2009"},
        {"data", u"01.03.2010"},
        {"grad", u"Русе"},
        {"sluj_ime", u"Иван Петров Иванов"},
        {"EGN", u"7501011234"},
        {"sluj_dluj", u"Счетоводител"},
        {"firma", u"Фирма ООД"},
        {"firma_MOL_EGN", u"6505051234"},
        {"NAP_grad", u"Пловдив"}};
    // The name is added to the failure text, since all the pairs share this one check.
    for (const auto &[name, text] : expected)
        EXPECT_EQ(list.Value(QLatin1String(name)), QString::fromUtf16(text)) << name;
    // A value without a source is left out of the list altogether, not added as empty text.
    EXPECT_EQ(list.IndexOf(QStringLiteral("sluj_adres")), -1); // no file card

    const TDolmDocAddInfo info = DopSporAddInfo(EGN, Name, in);
    EXPECT_EQ(info.Title, QStringLiteral("Допълнително споразумение №8"));
    EXPECT_EQ(info.Filename, QStringLiteral("dopSpor8"));
    // Agreements carry type 2 and termination orders type 3, as the order's test checks.
    EXPECT_EQ(info.DocType, 2);
    EXPECT_EQ(info.DocNomer, 8);
    EXPECT_EQ(info.DocDate, in.Date);
}

// Read like SporCheckCase: a null `message` means acceptance, and `focus` names the field to
// correct.
struct PrekrCheckCase {
    const char *name;
    std::function<void(TZapPrekrInput &)> change;
    const char16_t *message;
    const char *focus;
};

class ZapPrekrChecksTest : public HrAgreementsTest, public testing::WithParamInterface<PrekrCheckCase>
{
};

TEST_P(ZapPrekrChecksTest, RefusesInTheirOrderWithTheirFocus)
{
    const PrekrCheckCase &c = GetParam();
    // The braces fill the members by position: number, order date, ground, last day and
    // compensations. The two dates have the same type, so swapping them would still compile. The
    // empty compensation list is valid.
    TZapPrekrInput in{QStringLiteral("10"), QDate(2010, 3, 1), PrekrOsnovaniq().first(), QDate(2010, 3, 31), {}};
    c.change(in);
    ExpectRefusal(CheckZapPrekr(db(), in), c.message, c.focus);
}

// There is no case for a missing ground or compensation; the refusals here concern the number and
// the two dates.
INSTANTIATE_TEST_SUITE_P(
    Checks, ZapPrekrChecksTest,
    testing::Values(
        PrekrCheckCase{"valid", [](TZapPrekrInput &) {}, nullptr, ""},
        PrekrCheckCase{"number_of_an_agreement_is_free", [](TZapPrekrInput &i) { i.Nomer = "5"; }, nullptr, ""},
        PrekrCheckCase{"no_number",
                       [](TZapPrekrInput &i) {
                           // The last day is cleared as well, to show that the number is reported
                           // before it.
                           i.Nomer = "";
                           i.LastDay = QDate();
                       },
                       u"Задайте номер на заповедта за прекратяване на трудови правоотношения", "ed_prekr_nomer"},
        PrekrCheckCase{"number_used", [](TZapPrekrInput &i) { i.Nomer = "9"; },
                       u"Вече има заповед за прекратяване на трудови правоотношения с този номер", "ed_prekr_nomer"},
        PrekrCheckCase{"no_date", [](TZapPrekrInput &i) { i.Date = QDate(); },
                       u"Задайте дата на заповедта за прекратяване на трудови правоотношения", "ed_prekr_data"},
        PrekrCheckCase{"no_last_day", [](TZapPrekrInput &i) { i.LastDay = QDate(); },
                       u"Задайте дата на освобождаване", "ed_prekr_ot_data"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ZapPrekrTexts, GroundAndCompensations)
{
    // The text is cut at the slash and trimmed on both sides, leaving the article alone. Without a
    // slash, as in the next check, it is just trimmed.
    EXPECT_EQ(PrekrOsnovanieText(QStringLiteral(" чл. 328(1), т. 2 / съкращаване на щата")),
              QStringLiteral("чл. 328(1), т. 2"));
    EXPECT_EQ(PrekrOsnovanieText(QStringLiteral("чл. 330 ")), QStringLiteral("чл. 330"));
    // No entries and one empty entry give the same result, a first number with nothing after it.
    EXPECT_EQ(ObezsText({}), QStringLiteral("\\n1. "));
    EXPECT_EQ(ObezsText({QString()}), QStringLiteral("\\n1. "));
    // An empty entry keeps its number, so the second one stays 2. Unlike the ground, a
    // compensation keeps the text after its slash.
    EXPECT_EQ(ObezsText({QString(), QStringLiteral("чл. 224 / неизползван платен отпуск")}),
              QStringLiteral("\\n1. \\n2. чл. 224 / неизползван платен отпуск"));
}

TEST_F(HrAgreementsTest, OrderListAndDescription)
{
    // The ground is the full list entry, which the value list must shorten to its article, and
    // "0011" must come out as 11.
    TZapPrekrInput in{QStringLiteral("0011"), QDate(2010, 3, 1), PrekrOsnovaniq().at(4), QDate(2010, 3, 31),
                      {QStringLiteral("чл. 224 / неизползван платен отпуск")}};
    // Must stay ahead of addPayrollRow(), because it is the missing payroll row that makes the
    // call throw.
    EXPECT_THROW(ZapPrekrValueList(db(), firm(), EGN, in), EQdException);
    addPayrollRow(QDate(2010, 1, 1), Name, EGN);
    const TDocValueList list = ZapPrekrValueList(db(), firm(), EGN, in);
    EXPECT_EQ(list.Value(QStringLiteral("prekrNomer")), QStringLiteral("11"));
    EXPECT_EQ(list.Value(QStringLiteral("prekrData")), QStringLiteral("01.03.2010"));
    EXPECT_EQ(list.Value(QStringLiteral("prekr_osnovanie")), QStringLiteral("чл. 328(1), т. 2"));
    EXPECT_EQ(list.Value(QStringLiteral("prekr_ot_data")), QStringLiteral("31.03.2010"));
    EXPECT_EQ(list.Value(QStringLiteral("obezs")), QStringLiteral("\\n1. чл. 224 / неизползван платен отпуск"));
    // The call was given only the EGN, so the name has to be looked up by it.
    EXPECT_EQ(list.Value(QStringLiteral("sluj_ime")), Name);

    // The description is built from the arguments alone, without the database, and must show the
    // same number 11 as the value list.
    const TDolmDocAddInfo info = ZapPrekrAddInfo(EGN, Name, in);
    EXPECT_EQ(info.Title, QStringLiteral("Заповед за прекратяване на тр.дог. №11"));
    EXPECT_EQ(info.Filename, QStringLiteral("prekr11"));
    EXPECT_EQ(info.DocType, 3);
    EXPECT_EQ(info.DocNomer, 11);
}

} // namespace
