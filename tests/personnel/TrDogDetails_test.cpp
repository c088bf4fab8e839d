/*
 * Checks how the details row of an employment contract is opened, checked, turned into document
 * values and described. Each test adds a notification to the fixture's database, and OpenTrDogRow
 * then opens the shared data set dog for it, inserting a row when none is stored and editing the
 * stored one otherwise. CheckTrDog is run on that open row after a case has spoiled it. The value
 * list and the document description also need the notification itself, read into a TUv62Info by
 * ReadUv62Info.
 */
#include "TrDogDetails.h"

#include <functional>

#include <gtest/gtest.h>

#include "DataSet.h"
#include "DocValueList.h"
#include "HrDocsFixture.h"
#include "QStringPrinter.h"
#include "TUv62Info.h"
#include "Uv62Reader.h"

namespace {

const QString EGN = QStringLiteral("7501011234");

class TrDogDetailsTest : public HrDocsFixture
{
protected:
    // dog is a member and would outlive the base TearDown, so it is closed first, while the
    // database it was opened on has not yet been torn down.
    void TearDown() override
    {
        dog.close();
        HrDocsFixture::TearDown();
    }

    // A row that passes every check.
    void fillValidDetails()
    {
        // Sets just the two checked fields that a new row leaves empty. The others already hold
        // accepted defaults: 8 hours, 20 days of leave and 1 month of notice. If a default
        // changes, the cases that rely on this row change with it.
        dog.fieldByName(QStringLiteral("sluj_staz_procent")).setValue(0.6);
        dog.fieldByName(QStringLiteral("sluj_na_rabota_ot")).setValue(QDate(2009, 2, 4));
    }

    QVariant value(const char *field) const { return dog.fieldByName(QLatin1String(field)).value(); }

    DataSet dog;
};

TEST_F(TrDogDetailsTest, NewRowWithoutFileCardGetsTheDefaults)
{
    const int id = addNotification();
    // No card was added for this EGN, so what the row holds comes from the defaults alone.
    OpenTrDogRow(db(), id, EGN, dog);
    EXPECT_EQ(dog.state(), TDataSetState::Insert);
    EXPECT_EQ(value("Uv62_ID").toInt(), id);
    EXPECT_EQ(value("sluj_LK_izdatel").toString(), QStringLiteral("МВР"));
    EXPECT_EQ(value("sluj_vid_rabotno_vreme").toInt(), 1);
    EXPECT_EQ(value("sluj_rabotno_vreme_chasa").toInt(), 8);
    EXPECT_EQ(value("sluj_god_plat_otp").toInt(), 20);
    EXPECT_EQ(value("srok_pred_sluj").toInt(), 1);
    // Null and empty text both count as not filled in, because the fields differ in type.
    // Streaming the name tells which one failed.
    for (const char *empty : {"sluj_grad", "sluj_obrazovanie", "sluj_staz_god", "sluj_staz_procent", "doc_id",
                              "srok_pred_rdatel", "sluj_na_rabota_ot"})
        EXPECT_TRUE(value(empty).isNull() || value(empty).toString().isEmpty()) << empty;
}

TEST_F(TrDogDetailsTest, NewRowCopiesTheFileCardAndAStoredRowIsEdited)
{
    // A value on the card wins over the default: "МВР - Варна" replaces "МВР". The leave is not on
    // the card, so it stays at the default 20.
    addCard(EGN, {{QStringLiteral("sluj_grad"), QStringLiteral("Варна")},
                  {QStringLiteral("sluj_adres"), QStringLiteral("ул. Морска 3")},
                  {QStringLiteral("sluj_LK_nomer"), QStringLiteral("123456789")},
                  {QStringLiteral("sluj_LK_data"), QStringLiteral("2005-06-07")},
                  {QStringLiteral("sluj_LK_izdatel"), QStringLiteral("МВР - Варна")},
                  {QStringLiteral("sluj_obrazovanie"), QStringLiteral("висше")},
                  {QStringLiteral("sluj_specialnost"), QStringLiteral("икономист")}});
    // A second person's card with another town shows that the card is picked by EGN and not merely
    // found in the table.
    addCard(QStringLiteral("8001011234"), {{QStringLiteral("sluj_grad"), QStringLiteral("Бургас")}});
    const int id = addNotification();
    OpenTrDogRow(db(), id, EGN, dog);
    EXPECT_EQ(value("sluj_grad").toString(), QStringLiteral("Варна"));
    EXPECT_EQ(value("sluj_LK_izdatel").toString(), QStringLiteral("МВР - Варна"));
    EXPECT_EQ(dog.fieldByName(QStringLiteral("sluj_LK_data")).asDate(), QDate(2005, 6, 7));
    EXPECT_EQ(value("sluj_specialnost").toString(), QStringLiteral("икономист"));
    EXPECT_EQ(value("sluj_god_plat_otp").toInt(), 20);
    // 25 differs from the default 20, so the second opening can tell a stored value from a freshly
    // filled one.
    dog.fieldByName(QStringLiteral("sluj_god_plat_otp")).setValue(25);
    dog.post();

    // The post stored the row, so the same call now edits it. The row count of 1 shows that no
    // second row was made for the notification.
    OpenTrDogRow(db(), id, EGN, dog);
    EXPECT_EQ(dog.state(), TDataSetState::Edit);
    EXPECT_EQ(value("sluj_god_plat_otp").toInt(), 25);
    EXPECT_EQ(rowCount(QStringLiteral("dolmDog2")), 1);
}

// The defaults describe an accepted contract: a notification exists, its number is 12 and no
// message is expected. uv62 is only a switch: 0 passes 0 to the check, other values pass the ID of
// the notification just added. A case names only what it spoils and the refusal it expects.
struct CheckCase {
    const char *name;
    std::function<void(DataSet &)> change;
    int uv62 = 1;
    const char *dogNomer = "12";
    const char16_t *message = nullptr;
    const char *focus = "";
};

class TrDogChecksTest : public TrDogDetailsTest, public testing::WithParamInterface<CheckCase>
{
};

// An invalid QVariant clears the field, so a case can tell a missing value from a zero: QVariant()
// makes the leave null, while 0 is stored as the hours.
void setField(DataSet &dog, const char *field, const QVariant &value)
{
    if (value.isValid())
        dog.fieldByName(QLatin1String(field)).setValue(value);
    else
        dog.fieldByName(QLatin1String(field)).clear();
}

// Starts from a valid row and applies the case's change last, so fillValidDetails cannot overwrite
// what the case spoiled.
TEST_P(TrDogChecksTest, RefusesInTheirOrderWithTheirFocus)
{
    const CheckCase &c = GetParam();
    const int id = addNotification();
    OpenTrDogRow(db(), id, EGN, dog);
    fillValidDetails();
    // A case with {} holds an empty std::function, and calling that would throw
    // std::bad_function_call.
    if (c.change)
        c.change(dog);
    ExpectRefusal(CheckTrDog(c.uv62 ? id : 0, QString::fromUtf8(c.dogNomer), dog), c.message, c.focus);
}

// The first case leaves the years of prior service empty and is still accepted. Two cases spoil
// more than one thing to pin the order: without a notification the missing percentage is not
// reported, and the percentage is reported before the hours. The contract number must be an
// integer, so "12/А" and an empty number get the same message, with no control to focus.
INSTANTIATE_TEST_SUITE_P(
    Checks, TrDogChecksTest,
    testing::Values(
        CheckCase{"all_given_no_prior_service", {}},
        CheckCase{"no_notification",
                  [](DataSet &d) { setField(d, "sluj_staz_procent", QVariant()); }, 0, "12",
                  u"Изберете уведомление!"},
        CheckCase{"no_percentage_before_hours",
                  [](DataSet &d) {
                      // Both fields are wrong here, yet only the percentage may be reported;
                      // zero_hours covers the second one alone.
                      setField(d, "sluj_staz_procent", QVariant());
                      setField(d, "sluj_rabotno_vreme_chasa", 0);
                  },
                  1, "12", u"Задайте годишен процент за трудов стаж", "ed_staz_procent"},
        CheckCase{"zero_hours", [](DataSet &d) { setField(d, "sluj_rabotno_vreme_chasa", 0); }, 1, "12",
                  u"Задайте работно време в часове", "cb_rabotno_vreme_chasa"},
        CheckCase{"no_leave", [](DataSet &d) { setField(d, "sluj_god_plat_otp", QVariant()); }, 1, "12",
                  u"Задайте брой дни полагаем платен отпуск", "ed_god_plat_otp"},
        CheckCase{"no_notice", [](DataSet &d) { setField(d, "srok_pred_sluj", 0); }, 1, "12",
                  u"Задайте срок на предизвестие при прекратяване на договора в месеци", "ed_srok_pred_sluj"},
        CheckCase{"no_start", [](DataSet &d) { setField(d, "sluj_na_rabota_ot", QVariant()); }, 1, "12",
                  u"Задайте дата на започване на работа!", "ed_na_rabota_ot"},
        CheckCase{"contract_number_not_an_integer", {}, 1, "12/А",
                  u"Номерът на договора в уведомлението трябва да е цяло число. Поправете го в уведомлението."},
        CheckCase{"no_contract_number", {}, 1, "",
                  u"Номерът на договора в уведомлението трябва да е цяло число. Поправете го в уведомлението."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TrDogDetailsTest, ValueListHoldsTheNotificationTheDetailsAndTheContractLines)
{
    const int id = addNotification({{QStringLiteral("DogVuznagr"), 850.5}});
    OpenTrDogRow(db(), id, EGN, dog);
    fillValidDetails();
    // These codes reach the document as words: 2 becomes "непълно" and 4 becomes "4 часа".
    setField(dog, "sluj_vid_rabotno_vreme", 2);
    setField(dog, "sluj_rabotno_vreme_chasa", 4);
    setField(dog, "sluj_staz_god", 3);
    dog.post();
    TUv62Info uv;
    ReadUv62Info(db(), id, uv);

    const TDocValueList list = TrDogValueList(db(), uv, dog, firm());
    // The expected texts also fix the formats: 0.6 is written ".6" without the leading zero, 850.5
    // keeps its point, and dates read day.month.year, as in "04.02.2009".
    const std::vector<std::pair<const char *, const char16_t *>> expected{
        {"DogNomer", u"12"},
        {"EGN", u"7501011234"}, // the notification's line comes before the details' empty one
        {"data", u"03.02.2009"},
        {"grad", u"Русе"},
        {"firma", u"Фирма ООД"},
        {"firma_grad", u"Русе"},
        {"sluj_ime", u"Иван Петров Иванов"},
        {"sluj_dluj", u"Счетоводител"},
        {"firma_MOL_dluj", u"управител"},
        {"firma_bulstat", u"121212121"},
        {"dog_osnovanie", u"чл. 67, ал. 1, т. 1"},
        {"sluj_dog_vreme", u"неопределено време"},
        {"sluj_NKPD", u"2411-0001"},
        {"sluj_vuznagr", u"850.5"},
        {"sluj_staz_procent", u".6"},
        {"sluj_staz_god", u"3"},
        {"sluj_na_rabota_ot", u"04.02.2009"},
        {"sluj_vid_rabotno_vreme", u"непълно"},
        {"sluj_rabotno_vreme_chasa", u"4 часа"},
        {"NAP_TD_TP", u"ТД"},
        {"NAP_grad", u"Пловдив"}};
    for (const auto &[name, text] : expected)
        EXPECT_EQ(list.Value(QLatin1String(name)), QString::fromUtf16(text)) << name;
    // Only the presence of the wage in words is checked here, not its wording.
    EXPECT_FALSE(list.Value(QStringLiteral("sluj_vuznagr_s_dumi")).isEmpty());
    // The two changed lines stay where the details put them.
    EXPECT_LT(list.IndexOf(QStringLiteral("sluj_vid_rabotno_vreme")), list.IndexOf(QStringLiteral("data")));
    EXPECT_LT(list.IndexOf(QStringLiteral("sluj_rabotno_vreme_chasa")), list.IndexOf(QStringLiteral("data")));
}

// The title keeps the number as stored, so " 007" leaves two blanks after the №. The file name and
// DocNomer use the parsed integer 7, which drops the blank and the zeros.
TEST_F(TrDogDetailsTest, DescriptionNamesTheFileFromTheParsedNumber)
{
    const int id = addNotification({{QStringLiteral("DogNomer"), QStringLiteral(" 007")}});
    TUv62Info uv;
    ReadUv62Info(db(), id, uv);
    const TDolmDocAddInfo info = TrDogAddInfo(uv);
    EXPECT_EQ(info.Title, QStringLiteral("Трудов договор №  007"));
    EXPECT_EQ(info.Filename, QStringLiteral("trDog7"));
    EXPECT_EQ(info.DocNomer, 7);
    EXPECT_EQ(info.DocType, 1);
    EXPECT_EQ(info.DocDate, QDate(2009, 2, 3));
    EXPECT_EQ(info.EGN, EGN);
    EXPECT_EQ(info.SlujIme, QStringLiteral("Иван Петров Иванов"));
}

} // namespace
