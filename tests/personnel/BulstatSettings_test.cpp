// The firm settings without a window: the values read on opening, the steps of
// "Запис" with their stops and warnings, the derived activity rows, the budget and
// cooperative rules, the firm's name and town, and the save as one whole.

#include <functional>

#include <QFile>

#include "BulstatSettings.h"
#include "ConfigTable.h"
#include "FirmNames.h"
#include "KoopMode.h"
#include "PayrollMonthsFixture.h"
#include "TDataMod.h"
#include "TIniFile.h"

namespace {

// The two numbers differ only in the last digit, which is the check digit. The first eight digits
// times the weights 1 to 8 add up to 204, and 204 mod 11 is 6, so an ending of 6 is right and an
// ending of 0 is wrong.
const QString s_validBulstat = QStringLiteral("123456786");
const QString s_badBulstat = QStringLiteral("123456780");
const QString s_options = QStringLiteral("Options");
const QString s_koop = QStringLiteral("Koop");

class BulstatSettingsTest : public PayrollMonthsFixture
{
protected:
    void SetUp() override
    {
        PayrollMonthsFixture::SetUp();
        // The mode belongs to the whole program and a save changes it. The value found is kept so
        // that this test leaves nothing behind for others, and every test starts with the mode
        // off.
        m_koop = KoopMode();
        SetKoopMode(false);
    }
    void TearDown() override
    {
        // Put back before the base tears down, in the reverse order of SetUp.
        SetKoopMode(m_koop);
        PayrollMonthsFixture::TearDown();
    }

    TDolmOperator &op() { return DolmOperatorOf(DataMod().Operator()); }
    QString ini() const { return TDataMod::IniFileName(); }

    // A firm that passes every check: both rows to be derived from 4711.
    TBulstatValues good()
    {
        // Starts from what is read and not from an empty struct, because the values also carry the
        // stored record with the parts that have no field of their own.
        TBulstatValues values = ReadBulstatValues(op(), ini());
        values.Bulstat = s_validBulstat;
        values.PostCode = QStringLiteral("4000");
        values.NKID2008 = QStringLiteral("4711");
        // "0" asks the save to derive the row from the activity code: 4711 gives 51 for 2010 and
        // 53 for 2011.
        values.PorN2010 = QStringLiteral("0");
        values.PorN2011 = QStringLiteral("0");
        return values;
    }

    TFirmaInfo stored()
    {
        // Marked stale first so that the record is read again and the test does not compare with a
        // copy kept in memory.
        op().MarkFirmaStale();
        TFirmaInfo info;
        op().GetFirmaInfo(info);
        return info;
    }
    // Everything the save may write: the firm row, the settings rows and the ini file.
    QStringList everything() const
    {
        // A file that cannot be opened counts as empty text, so a missing ini file before and
        // after compares as equal. The parts are joined in a fixed order, which lets two snapshots
        // be compared with one test.
        QFile file(TDataMod::IniFileName());
        const QString iniText = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        return dump(QStringLiteral("dolmVedom")) + dump(QStringLiteral("dolmConfig")) + QStringList{iniText};
    }

    // The mode as it was before the test, for TearDown.
    bool m_koop = false;
};

// ---- The steps ----

struct StepCase {
    const char *name;
    std::function<void(TBulstatValues &)> change;
    bool saved;
    // The field the clerk is sent back to after a stop.
    TBulstatField focus;
    // Complete and in the order shown, so an additional or missing message fails the case too.
    QStringList messages;
};

// The first number is what the case enters and the second what 4711 maps to: 3 against 51 here, 7
// against 53 below. The texts are compared whole, so the line breaks have to be the same as well.
const QString s_mismatch2010 = QStringLiteral("Поредният номер на икономическа дейност за 2010 на фирмата не "
                                              "отговаря на НКИД 4711 на фирмата\n\r\n\rВъведен е 3, а не 51");
const QString s_mismatch2011 = QStringLiteral("Поредният номер на икономическа дейност за 2011 на фирмата не "
                                              "отговаря на НКИД 4711 на фирмата\n\r\n\rВъведен е 7, а не 53");

class BulstatSteps : public BulstatSettingsTest, public testing::WithParamInterface<StepCase>
{
};

TEST_P(BulstatSteps, StopOrWarnAndGoOn)
{
    const StepCase &c = GetParam();
    TBulstatValues values = good();
    c.change(values);
    // Taken after the values are read and changed, so nothing but the save lies between the two
    // snapshots.
    const QStringList before = everything();

    const TBulstatSaveResult result = SaveBulstatValues(values, op(), ini());

    EXPECT_EQ(result.Saved, c.saved);
    EXPECT_EQ(result.Focus, c.focus);
    EXPECT_EQ(sink.texts(), c.messages);
    // The firm starts without a post code and with both rows at 0, so a save has to change
    // something. A stop must leave the firm row, the settings rows and the ini file exactly as
    // they were.
    if (c.saved)
        EXPECT_NE(everything(), before);
    else
        EXPECT_EQ(everything(), before);
}

// Goes with the cases that save; each case that stops names a field.
const auto s_none = TBulstatField::None;

// A warning shows its message and the save goes on, while a stop shows one and stores nothing.
// Blanks alone count as no identifier, and a personal number with a right check digit is accepted
// in its place. A post code has to be at least 1000: "0999" has four digits but is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, BulstatSteps,
    testing::Values(
        StepCase{"all_good", [](TBulstatValues &) {}, true, s_none, {}},
        StepCase{"empty_identifier", [](TBulstatValues &v) { v.Bulstat = QStringLiteral("  "); }, false,
                 TBulstatField::Bulstat, {QStringLiteral("Задайте булстат или ЕГН")}},
        StepCase{"wrong_check_digits_warn", [](TBulstatValues &v) { v.Bulstat = s_badBulstat; }, true, s_none,
                 {QStringLiteral("Булстатът или ЕГН-то 123456780 най-вероятно са грешни")}},
        StepCase{"egn_as_identifier", [](TBulstatValues &v) { v.Bulstat = QStringLiteral("7501011232"); }, true,
                 s_none, {}},
        StepCase{"post_code_1000", [](TBulstatValues &v) { v.PostCode = QStringLiteral("1000"); }, true, s_none, {}},
        StepCase{"post_code_999", [](TBulstatValues &v) { v.PostCode = QStringLiteral("999"); }, false,
                 TBulstatField::PostCode, {QStringLiteral("Задайте валиден пощенски код")}},
        StepCase{"post_code_0000", [](TBulstatValues &v) { v.PostCode = QStringLiteral("0000"); }, false,
                 TBulstatField::PostCode, {QStringLiteral("Задайте валиден пощенски код")}},
        StepCase{"post_code_leading_zero", [](TBulstatValues &v) { v.PostCode = QStringLiteral("0999"); }, false,
                 TBulstatField::PostCode, {QStringLiteral("Задайте валиден пощенски код")}},
        StepCase{"post_code_empty", [](TBulstatValues &v) { v.PostCode.clear(); }, false, TBulstatField::PostCode,
                 {QStringLiteral("Задайте валиден пощенски код")}},
        StepCase{"row_2010_mismatch_warns", [](TBulstatValues &v) { v.PorN2010 = QStringLiteral("3"); }, true, s_none,
                 {s_mismatch2010}},
        StepCase{"row_2011_mismatch_warns", [](TBulstatValues &v) { v.PorN2011 = QStringLiteral("7"); }, true, s_none,
                 {s_mismatch2011}},
        StepCase{"budget_with_76",
                 [](TBulstatValues &v) {
                     // 76 is a row a cooperative may have, but a budget organisation must have 99
                     // for 2011, so this stops instead of warning.
                     v.Budget = true;
                     v.PorN2011 = QStringLiteral("76");
                 },
                 false, TBulstatField::PorN2011, {QStringLiteral("Задайте пореден номер 99 за бюджетни организации")}},
        // A budget organisation is exempt from the thresholds: no row warning.
        StepCase{"budget_with_99",
                 [](TBulstatValues &v) {
                     // Without the budget flag, 3 for 2010 would bring the mismatch warning, as in
                     // the case further up.
                     v.Budget = true;
                     v.PorN2010 = QStringLiteral("3");
                     v.PorN2011 = QStringLiteral("99");
                 },
                 true, s_none, {}},
        StepCase{"activity_code_empty", [](TBulstatValues &v) { v.NKID2008.clear(); }, false,
                 TBulstatField::NKID2008, {QStringLiteral("Задайте номер на осн. икон дейност по НКИД!")}},
        StepCase{"activity_code_zero", [](TBulstatValues &v) { v.NKID2008 = QStringLiteral("0000"); }, false,
                 TBulstatField::NKID2008, {QStringLiteral("Задайте номер на осн. икон дейност по НКИД!")}},
        StepCase{"activity_code_section_letter", [](TBulstatValues &v) { v.NKID2008 = QStringLiteral("G"); }, false,
                 TBulstatField::NKID2008, {QStringLiteral("Задайте номер на осн. икон дейност по НКИД!")}},
        // A warning goes on to the next stop, whose message follows it.
        StepCase{"warning_then_stop",
                 [](TBulstatValues &v) {
                     // Two faults at once: the wrong check digit only warns, then the activity
                     // code "0" stops. The warning has been shown by then although nothing is
                     // saved.
                     v.Bulstat = s_badBulstat;
                     v.NKID2008 = QStringLiteral("0");
                 },
                 false, TBulstatField::NKID2008,
                 {QStringLiteral("Булстатът или ЕГН-то 123456780 най-вероятно са грешни"),
                  QStringLiteral("Задайте номер на осн. икон дейност по НКИД!")}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(BulstatSettingsTest, BothRowsAreDerivedFromTheActivityCodeAndStored)
{
    TBulstatValues values = good();
    ASSERT_TRUE(SaveBulstatValues(values, op(), ini()).Saved);
    // The save writes into the values it is given, so the caller's fields show the derived rows
    // without reading the settings again.
    EXPECT_EQ(values.PorN2010, QStringLiteral("51"));
    EXPECT_EQ(values.PorN2011, QStringLiteral("53"));
    const TFirmaInfo info = stored();
    EXPECT_EQ(info.porN_2010, 51);
    EXPECT_EQ(info.porN_2011, 53);
    EXPECT_EQ(info.NKID2008, QStringLiteral("4711"));
    // Entered as the text "4000" and kept in the record as a number.
    EXPECT_EQ(info.PostCode, 4000);
    EXPECT_EQ(info.Bulstat, s_validBulstat);
}

TEST_F(BulstatSettingsTest, ADerivedRowStaysInItsFieldWhenALaterStepStops)
{
    TBulstatValues values = good();
    // The 2011 row is still "0" from good(), which is not the 99 a budget organisation needs, so
    // the save stops there. By then the 2010 row has gone from "0" to "51" in the values, but
    // nothing has reached the database.
    values.Budget = true;
    EXPECT_FALSE(SaveBulstatValues(values, op(), ini()).Saved);
    EXPECT_EQ(values.PorN2010, QStringLiteral("51"));
    EXPECT_EQ(values.PorN2011, QStringLiteral("0"));
    EXPECT_EQ(stored().porN_2010, 0);
}

TEST_F(BulstatSettingsTest, TheRowChecksAskWithTheRecordBeingSavedNotTheStoredOne)
{
    // Stored as a budget organisation, which the thresholds do not concern; the
    // clerk clears the flag and gives a 2010 row the code does not map to.
    TBulstatValues values = good();
    values.Budget = true;
    values.PorN2011 = QStringLiteral("99");
    ASSERT_TRUE(SaveBulstatValues(values, op(), ini()).Saved);
    // From here on only messages of the second save are counted.
    sink.clear();

    values = ReadBulstatValues(op(), ini());
    ASSERT_TRUE(values.Budget);
    values.Budget = false;
    // 4711 maps to 51, so 3 is a mismatch. If the check asked the stored record, which still has
    // the budget flag, no warning would appear.
    values.PorN2010 = QStringLiteral("3");
    // Back to "0" so that it is derived as 53. The stored 99 would no longer fit and would add a
    // second warning.
    values.PorN2011 = QStringLiteral("0");
    ASSERT_TRUE(SaveBulstatValues(values, op(), ini()).Saved);
    EXPECT_EQ(sink.texts(), QStringList{s_mismatch2010});
}

TEST_F(BulstatSettingsTest, TheSaveKeepsWhatTheDialogDoesNotShowAndTrimsTheRepresentative)
{
    // Stored through the operator directly, because DanGrad is not among the fields a clerk fills
    // in.
    TFirmaInfo before;
    before.DanGrad = QStringLiteral("Пловдив");
    before.Bulstat = s_validBulstat;
    op().SaveFirmaInfo(before);

    TBulstatValues values = good();
    // The record read on opening travels with the values. The save has to build on it, or this
    // town would be lost.
    ASSERT_EQ(values.Stored.DanGrad, QStringLiteral("Пловдив"));
    // Quotation marks and a line break have to come back from the store unchanged.
    values.Adres = QStringLiteral("ул. \"Раковски\" 1\nет. 2");
    values.FRCPodrazdel = QStringLiteral("Пловдив");
    values.Telefon = QStringLiteral("032 123456");
    // Blanks around the three representative fields are cut off, while the one between two words
    // stays.
    values.MOL = QStringLiteral("  Иван Петров  ");
    values.MOL_EGN = QStringLiteral(" 7501011232 ");
    values.MOL_Dluj = QStringLiteral(" Управител ");
    values.OsigKasa = true;
    ASSERT_TRUE(SaveBulstatValues(values, op(), ini()).Saved);

    const TFirmaInfo info = stored();
    EXPECT_EQ(info.DanGrad, QStringLiteral("Пловдив"));
    // Never set by this test, so it has to stay empty after the save.
    EXPECT_EQ(info.NDR, QString());
    EXPECT_EQ(info.Adres, QStringLiteral("ул. \"Раковски\" 1\nет. 2"));
    EXPECT_EQ(info.FRCPodrazdel, QStringLiteral("Пловдив"));
    EXPECT_EQ(info.Telefon, QStringLiteral("032 123456"));
    EXPECT_EQ(info.MOL, QStringLiteral("Иван Петров"));
    EXPECT_EQ(info.MOL_EGN, QStringLiteral("7501011232"));
    EXPECT_EQ(info.MOL_Dluj, QStringLiteral("Управител"));
    EXPECT_TRUE(info.OsigKasa);
    EXPECT_FALSE(info.Budget);
}

TEST_F(BulstatSettingsTest, OpeningReadsTheRecordAsTheFieldsShowIt)
{
    TBulstatValues values = ReadBulstatValues(op(), ini());
    // A post code not set yet shows as an empty field, while rows not set show as "0", the value
    // that asks for a derivation.
    EXPECT_EQ(values.PostCode, QString());
    EXPECT_EQ(values.PorN2010, QStringLiteral("0"));
    EXPECT_EQ(values.PorN2011, QStringLiteral("0"));
    // No name of its own is stored yet. The field stays empty and does not show the folder's name
    // that the data module uses instead.
    EXPECT_EQ(values.FirmName, QString());

    values = good();
    values.FirmName = QStringLiteral("Фирма ООД");
    values.FirmTown = QStringLiteral("Пловдив");
    ASSERT_TRUE(SaveBulstatValues(values, op(), ini()).Saved);
    const TBulstatValues read = ReadBulstatValues(op(), ini());
    EXPECT_EQ(read.PostCode, QStringLiteral("4000"));
    // The rows were handed over as "0", so opening shows what the save derived from the code and
    // not what was entered.
    EXPECT_EQ(read.PorN2010, QStringLiteral("51"));
    EXPECT_EQ(read.PorN2011, QStringLiteral("53"));
    EXPECT_EQ(read.NKID2008, QStringLiteral("4711"));
    EXPECT_EQ(read.FirmName, QStringLiteral("Фирма ООД"));
    EXPECT_EQ(read.FirmTown, QStringLiteral("Пловдив"));
}

// ---- Name and town ----

TEST_F(BulstatSettingsTest, TheNameAndTownAreStoredTrimmedAndCutAndTheDataModuleRereadsThem)
{
    TBulstatValues values = good();
    values.FirmName = QStringLiteral("  Първа Българска Строителна Компания ЕООД  ");
    values.FirmTown = QStringLiteral(" Велико Търново ");
    ASSERT_TRUE(SaveBulstatValues(values, op(), ini()).Saved);
    // Trimmed first and then cut to 30 characters. The other way round, the two leading blanks
    // would use up places and the text would end two letters earlier.
    EXPECT_EQ(ReadConfigValue(db(), QStringLiteral("firma_free_name")),
              QStringLiteral("Първа Българска Строителна Ком"));
    EXPECT_EQ(ReadConfigValue(db(), QStringLiteral("firma_free_town")), QStringLiteral("Велико Търново"));

    int reported = 0;
    // Connected after the save, so the count of 1 belongs to the ReadFirmData call that follows.
    QObject::connect(dataMod.get(), &TDataMod::firmNamesChanged, [&reported] { ++reported; });
    dataMod->ReadFirmData();
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(dataMod->FirmName(), QStringLiteral("Първа Българска Строителна Ком"));
    EXPECT_EQ(dataMod->FirmTown(), QStringLiteral("Велико Търново"));

    // An empty name stands for the folder's own name again.
    values.FirmName = QStringLiteral("   ");
    ASSERT_TRUE(SaveBulstatValues(values, op(), ini()).Saved);
    dataMod->ReadFirmData();
    EXPECT_EQ(dataMod->FirmName(), QStringLiteral("Firm"));
}

// ---- The cooperative flag ----

struct KoopCase {
    const char *name;
    bool stored; // the ini file's flag before
    // "0" is derived from 4711 as in the other tests, giving 51 for 2010 and 53 for 2011. Neither
    // is a cooperative row, so the row given beside it decides.
    const char *row2010;
    const char *row2011;
    // Whether the flag is on after the save, in the values, in the ini file and in the running
    // program alike.
    bool kept;
};

class BulstatKoop : public BulstatSettingsTest, public testing::WithParamInterface<KoopCase>
{
};

TEST_P(BulstatKoop, TheFlagStaysOnlyForACooperativeRow)
{
    const KoopCase &c = GetParam();
    // Written before good() reads the settings, so the case starts from an ini file that already
    // holds the flag.
    TIniFile(ini()).WriteBool(s_options, s_koop, c.stored);
    TBulstatValues values = good();
    // Set by hand because opening may already have cleared the flag for the rows stored so far.
    values.Koop = c.stored;
    values.PorN2010 = QString::fromLatin1(c.row2010);
    values.PorN2011 = QString::fromLatin1(c.row2011);
    // Starts as the opposite of what is expected, so the comparison below holds only if the save
    // really sets the mode.
    SetKoopMode(!c.kept);
    // Rows such as 55 do not match 4711 and bring a warning, but a warning does not keep the save
    // from going through.
    ASSERT_TRUE(SaveBulstatValues(values, op(), ini()).Saved);
    // Read as text with an empty default, which tells a written "0" from a key that is not there.
    EXPECT_EQ(TIniFile(ini()).ReadString(s_options, s_koop, QString()), c.kept ? QStringLiteral("1") : QStringLiteral("0"));
    EXPECT_EQ(KoopMode(), c.kept);
    EXPECT_EQ(values.Koop, c.kept);
    // Opening again shows what was stored.
    EXPECT_EQ(ReadBulstatValues(op(), ini()).Koop, c.kept);
}

// 55 and 74 count for the 2010 row and 76 for the 2011 row. 54 is just beside the limit, and 55 in
// the 2011 row does not count. The last case has rows that would allow the flag, yet they must not
// switch it on by themselves.
INSTANTIATE_TEST_SUITE_P(Table, BulstatKoop,
                         testing::Values(KoopCase{"row_2010_55", true, "55", "0", true},
                                         KoopCase{"union_row_2010", true, "74", "0", true},
                                         KoopCase{"union_row_2011", true, "0", "76", true},
                                         KoopCase{"row_2010_54", true, "54", "0", false},
                                         KoopCase{"row_2011_55", true, "0", "55", false},
                                         KoopCase{"not_stored", false, "55", "76", false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(BulstatSettingsTest, AStoredFlagIsClearedOnOpeningWhenTheRowsDoNotAllowIt)
{
    TBulstatValues values = good();
    values.PorN2010 = QStringLiteral("55");
    values.Koop = true;
    ASSERT_TRUE(SaveBulstatValues(values, op(), ini()).Saved);
    // Shows that the flag reads as on first, so the false expected below can only come from the
    // changed row.
    ASSERT_TRUE(ReadBulstatValues(op(), ini()).Koop);

    // The row changed elsewhere (another program's copy of the settings): the flag
    // reads off until the rows allow it again.
    TFirmaInfo info = stored();
    // Only the record is changed and the ini file still holds the flag, so opening has to check it
    // against the rows.
    info.porN_2010 = 54;
    op().SaveFirmaInfo(info);
    EXPECT_FALSE(ReadBulstatValues(op(), ini()).Koop);
    // The rows are passed as the text of the fields, and an empty text counts as no row: 55 alone
    // is enough, and two empty texts allow nothing.
    EXPECT_TRUE(KoopAllowed(QStringLiteral("55"), QStringLiteral("")));
    EXPECT_FALSE(KoopAllowed(QStringLiteral(""), QStringLiteral("")));
}

// ---- All or nothing ----

TEST_F(BulstatSettingsTest, AFailureInTheKeyWritesLeavesTheFirmAsBefore)
{
    TBulstatValues first = good();
    first.Adres = QStringLiteral("Старият адрес");
    ASSERT_TRUE(SaveBulstatValues(first, op(), ini()).Saved);
    // Taken after the first save, so the firm has real values that a half-done second save would
    // damage.
    const QStringList before = everything();
    // The key of the 2011 row refuses every write.
    const QString key = QString::number(ConfigKeyIndex(QStringLiteral("porN_2011")));
    // Both events are needed because a key may be written by updating its row or by inserting a
    // new one. The abort undoes the statement and reports an error, which has to end the whole
    // save.
    for (const char *event : {"update", "insert"})
        db().exec(QStringLiteral("create trigger refuse_%1 before %1 on dolmConfig when new.ID = %2 "
                                 "begin select raise(abort, 'no keys'); end")
                      .arg(QLatin1String(event), key));

    TBulstatValues second = good();
    second.Adres = QStringLiteral("Новият адрес");
    second.FirmName = QStringLiteral("Ново име");
    // Row 55 allows the flag, so a save that went through would switch it on in the ini file and
    // in the program. Both must stay as they were.
    second.PorN2010 = QStringLiteral("55");
    second.Koop = true;
    second.PorN2011 = QStringLiteral("0");
    // A code of another 2011 row: the row's key must be written.
    second.NKID2008 = QStringLiteral("6201");
    // The failure reaches the caller as an exception and not as a result with Saved false, which
    // is kept for the stops.
    EXPECT_ANY_THROW(SaveBulstatValues(second, op(), ini()));
    EXPECT_EQ(everything(), before);
    // The mode lives in memory and is not part of the snapshot, so it is checked on its own.
    EXPECT_FALSE(KoopMode());
    // Reads the record through the operator too, so the new address must not turn up there after
    // the failed save.
    EXPECT_EQ(stored().Adres, QStringLiteral("Старият адрес"));
}

} // namespace
