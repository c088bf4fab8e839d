/*
 * Tests how the firm's data is saved, read back, cached and passed on to the contribution rates
 * and the report variables. A save spreads the record over one row of dolmVedom with nomer -1 and
 * a set of configuration keys, and a read puts it together again. Reads are answered from a cached
 * copy until a save, MarkFirmaStale or the opening of another folder makes it out of date. A test
 * that changes the row or a key directly therefore has to mark the firm stale before it can see
 * the change.
 */
#include <functional>

#include <gtest/gtest.h>

#include <QSqlQuery>

#include "ContributionRates.h"
#include "FirmSettings.h"
#include "OperatorFixture.h"
#include "TParagraph.h"
#include "TQdVariantHash.h"

namespace {

// NDR is left out, so the record equals what a read gives back after a save. The two flags differ,
// as do the two porN numbers, so that swapped fields are noticed.
TFirmaInfo sampleFirm()
{
    TFirmaInfo info;
    info.Adres = QStringLiteral("ул. Раковски 12");
    info.Bulstat = QStringLiteral("121212121");
    info.Budget = true;
    info.OsigKasa = false;
    info.DanGrad = QStringLiteral("Пловдив");
    info.FRCPodrazdel = QStringLiteral("Асеновград");
    info.PostCode = 4000;
    info.Telefon = QStringLiteral("032/123456");
    info.porN_2010 = 41;
    info.porN_2011 = 52;
    info.NKID2008 = QStringLiteral("4222");
    info.MOL = QStringLiteral("Иван Петров");
    info.MOL_EGN = QStringLiteral("7501010000");
    info.MOL_Dluj = QStringLiteral("Управител");
    return info;
}

class FirmaInfoTest : public OperatorFixture
{
protected:
    TFirmaInfo read()
    {
        TFirmaInfo info;
        op().GetFirmaInfo(info);
        return info;
    }
    // Writes the key past the engine, which would go on answering from its cache without the mark
    // that follows.
    void setKey(const char *key, const QString &value)
    {
        WriteConfigValue(db(), QString::fromLatin1(key), value);
        op().MarkFirmaStale();
    }
};

TEST_F(FirmaInfoTest, RoundTripsThroughTheFirmRowAndTheKeys)
{
    TFirmaInfo saved = sampleFirm();
    saved.NDR = QStringLiteral("1234567890");
    op().SaveFirmaInfo(saved);

    TFirmaInfo expected = sampleFirm();
    EXPECT_EQ(read(), expected) << "NDR is not stored";

    // Where each field lives.
    QSqlQuery row = db().exec(QStringLiteral(
        "select godina_mesec, ime, Familia, Naseleno, Oblast, Adres, PostCode, Vid, EGN, dlujnost "
        "from dolmVedom where nomer=-1"));
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toString(), QStringLiteral("1899-12-30"));
    EXPECT_EQ(row.value(1).toString(), saved.Bulstat);
    EXPECT_EQ(row.value(2).toString(), saved.DanGrad) << "the tax office's town in Familia";
    EXPECT_EQ(row.value(3).toString(), saved.FRCPodrazdel) << "the institute's branch in Naseleno";
    EXPECT_EQ(row.value(4).toString(), saved.Telefon);
    EXPECT_EQ(row.value(5).toString(), saved.Adres);
    EXPECT_EQ(row.value(6).toInt(), 4000);
    EXPECT_EQ(row.value(7).toInt(), 0);
    EXPECT_EQ(row.value(8).toString(), QStringLiteral("0000000000"));
    EXPECT_TRUE(row.value(9).isNull());
    // The select must give a single row, as a second one would make it unclear which is the
    // firm's.
    EXPECT_FALSE(row.next());
    // Ends the select before the saves below write to the same table.
    row.finish();
    // Flags are stored as the texts 1 and 0, and numbers as plain decimal text.
    const struct { const char *key; const char *value; } keys[] = {
        {"firma_MOL", "Иван Петров"}, {"firma_MOL_EGN", "7501010000"},
        {"firma_MOL_dluj", "Управител"}, {"firma_NKID2008", "4222"}, {"porN_2010", "41"},
        {"porN_2011", "52"}, {"budget", "1"}, {"osig_kasa", "0"}};
    for (const auto &k : keys) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(ReadConfigValue(db(), QString::fromLatin1(k.key)), QString::fromUtf8(k.value));
    }

    // A second save edits the same row.
    TFirmaInfo changed = expected;
    changed.DanGrad = QStringLiteral("София");
    changed.OsigKasa = true;
    op().SaveFirmaInfo(changed);
    EXPECT_EQ(read(), changed);
    // The second save has to find the row of the first; a further insert would show here as 2.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from dolmVedom where nomer=-1")).toInt(), 1);
    EXPECT_EQ(op().GetFirmaBulstat(), changed.Bulstat);
    EXPECT_TRUE(op().IsOsigKasa());
}

TEST_F(FirmaInfoTest, WithoutTheFirmRowReadsEmptyAndZero)
{
    const TFirmaInfo info = read();
    // Without the row and the keys a read gives the same as a default record, with no exception.
    EXPECT_EQ(info, TFirmaInfo());
}

TEST_F(FirmaInfoTest, KeysAreReadByTheirRules)
{
    // The function picks the one field a case is about, wrapped in a QVariant so that numbers,
    // flags and texts share a table.
    struct Case { const char *name; const char *key; QString value; std::function<QVariant(const TFirmaInfo &)> get; QVariant expected; };
    const auto porN2011 = [](const TFirmaInfo &i) { return QVariant(i.porN_2011); };
    const auto budget = [](const TFirmaInfo &i) { return QVariant(i.Budget); };
    const auto nkid = [](const TFirmaInfo &i) { return QVariant(i.NKID2008); };
    // A number is taken whole or not at all, so 12a reads as 0 and not as 12. A flag is true for
    // the text 1 alone; 2 counts as false. The activity code is cut to four characters with the
    // dot counted, which turns 85.321 into 85.3.
    const Case cases[] = {
        {"number", "porN_2011", QStringLiteral("76"), porN2011, 76},
        {"not a number", "porN_2011", QStringLiteral("abc"), porN2011, 0},
        {"number and text", "porN_2011", QStringLiteral("12a"), porN2011, 0},
        {"empty", "porN_2011", QString(), porN2011, 0},
        {"porN_2010 not a number", "porN_2010", QStringLiteral("x"),
         [](const TFirmaInfo &i) { return QVariant(i.porN_2010); }, 0},
        {"budget 1", "budget", QStringLiteral("1"), budget, true},
        {"budget 0", "budget", QStringLiteral("0"), budget, false},
        {"budget other", "budget", QStringLiteral("2"), budget, false},
        {"osig_kasa 1", "osig_kasa", QStringLiteral("1"),
         [](const TFirmaInfo &i) { return QVariant(i.OsigKasa); }, true},
        {"activity code cut to 4", "firma_NKID2008", QStringLiteral("85.321"), nkid,
         QStringLiteral("85.3")},
        {"short activity code", "firma_NKID2008", QStringLiteral("01"), nkid, QStringLiteral("01")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setKey(c.key, c.value);
        EXPECT_EQ(c.get(read()), c.expected);
    }
}

TEST_F(FirmaInfoTest, NdrIsAlwaysEmpty)
{
    TFirmaInfo saved = sampleFirm();
    saved.NDR = QStringLiteral("999");
    op().SaveFirmaInfo(saved);
    EXPECT_TRUE(read().NDR.isEmpty());
    // The first read after the save loads the record and this one finds it cached, so both ways
    // are covered.
    EXPECT_TRUE(read().NDR.isEmpty()) << "also when answered from the cache";
}

TEST_F(FirmaInfoTest, OverLongTextsAreCutToTheirColumns)
{
    TFirmaInfo saved = sampleFirm();
    // The cut falls right after the slash and its space, so the text read back ends in a space: it
    // is shortened but not trimmed.
    saved.Telefon = QStringLiteral("0888 123 456 / 032 654 321"); // Oblast holds 15
    // The limit counts characters and not bytes: 50 Cyrillic letters are kept, although they take
    // 100 bytes in UTF-8.
    saved.Adres = QString(60, QChar(u'А'));                         // Adres holds 50
    op().SaveFirmaInfo(saved);
    const TFirmaInfo info = read();
    EXPECT_EQ(info.Telefon, saved.Telefon.left(15));
    EXPECT_EQ(info.Adres, saved.Adres.left(50));
}

TEST_F(FirmaInfoTest, TheFirmRowIsReadOnceUntilSavedOrStale)
{
    op().SaveFirmaInfo(sampleFirm());
    EXPECT_EQ(read().DanGrad, QStringLiteral("Пловдив"));

    // Changed behind the engine's back: the cached record is answered.
    db().exec(QStringLiteral("update dolmVedom set Familia='Варна' where nomer=-1"));
    // The keys are cached together with the row, so this change stays unseen as well: 52 is still
    // answered.
    WriteConfigValue(db(), QStringLiteral("porN_2011"), QStringLiteral("7"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(read().DanGrad, QStringLiteral("Пловдив"));
    EXPECT_EQ(read().porN_2011, 52);

    op().MarkFirmaStale();
    EXPECT_EQ(read().DanGrad, QStringLiteral("Варна"));
    EXPECT_EQ(read().porN_2011, 7);

    TFirmaInfo saved = sampleFirm();
    saved.DanGrad = QStringLiteral("Русе");
    // Makes sure the cache is filled, so that the new town can appear below just because the save
    // dropped the old copy.
    read();
    op().SaveFirmaInfo(saved);
    EXPECT_EQ(read().DanGrad, QStringLiteral("Русе")) << "a save makes the cache stale";
}

TEST_F(FirmaInfoTest, AnotherDataFolderReloadsTheFirm)
{
    op().SaveFirmaInfo(sampleFirm());
    EXPECT_EQ(read().Bulstat, QStringLiteral("121212121"));

    ASSERT_TRUE(openFolder(QStringLiteral("Other")));
    EXPECT_EQ(read(), TFirmaInfo()) << "the other folder has no firm row";
    TFirmaInfo other = sampleFirm();
    other.Bulstat = QStringLiteral("831234567");
    op().SaveFirmaInfo(other);
    // Caches the second firm, so that going back to the first folder has to load again too.
    read();

    ASSERT_TRUE(openFolder(QStringLiteral("Firm")));
    EXPECT_EQ(read().Bulstat, QStringLiteral("121212121"));
}

TEST_F(FirmaInfoTest, FirmCodeReachesTheContributionRates)
{
    op().SaveFirmaInfo(sampleFirm());
    EXPECT_EQ(op().GetFirmaNKID2008(2011), QStringLiteral("4222"));
    // A code unlike the firm's, to show that the call below really replaces it.
    QString code = QStringLiteral("0000");
    GetFirmaNKIDOfYear(2010, code, op().GetFirmaNKID2008(2010));
    EXPECT_EQ(code, QStringLiteral("4222"));

    // The labour-accident line takes the rate of the firm's division (42: 0.9 % in
    // 2011); another firm code gives another rate.
    TParagraph accident;
    accident.RateCode = 16;
    accident.Old = 2;
    accident.Sluz = 0;
    // The rate is given in thousandths of a percent, so 900 is 0.9 %.
    EXPECT_EQ(op().ParagraphRate(accident, 2011, false, 5), TRate::fromThousandthsOfPercent(900));
    EXPECT_EQ(op().ParagraphRate(accident, 2011, true, 5), TRate()) << "no employee share";
    // The first two digits choose the rate: 50 in place of 42 raises it from 0.9 % to 1.1 %. It
    // also shows that ParagraphRate follows the firm's current code and keeps no earlier one.
    setKey("firma_NKID2008", QStringLiteral("5010"));
    EXPECT_EQ(op().ParagraphRate(accident, 2011, false, 5), TRate::fromThousandthsOfPercent(1100));

    const TThresholdFirm firm = ThresholdFirmOf(sampleFirm());
    EXPECT_EQ(firm.porN_2010, 41);
    EXPECT_EQ(firm.porN_2011, 52);
    EXPECT_TRUE(firm.Budget);
}

// The name and the dash together are cut to 33 characters, and the town to 30. A name of 30 just
// fits, 30 + 3 + 30 = 63. A name of 35 fills the 33 by itself, so the town follows it without a
// dash.
TEST(FirmaReportName, KeepsItsLengthLimits)
{
    const QString name30 = QString(30, QChar(u'Ф'));
    const QString town40 = QString(40, QChar(u'Г'));
    const QString name35 = QString(35, QChar(u'Н'));
    struct Case { const char *label; QString name; QString town; QString expected; };
    const Case cases[] = {
        {"short", QStringLiteral("Алфа"), QStringLiteral("София"), QStringLiteral("Алфа - София")},
        {"30 and 40 give 63", name30, town40, name30 + QStringLiteral(" - ") + town40.left(30)},
        {"long name loses the dash", name35, QStringLiteral("Варна"),
         name35.left(33) + QStringLiteral("Варна")},
        {"no town", QStringLiteral("Алфа"), QString(), QStringLiteral("Алфа - ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(FirmaReportName(c.name, c.town), c.expected);
    }
    EXPECT_EQ(FirmaReportName(name30, town40).size(), 63);
}

TEST_F(FirmaInfoTest, PutFirmaVarsStoresTheReportVariables)
{
    const QString name30 = QString(30, QChar(u'Ф'));
    const QString town30 = QString(30, QChar(u'Г'));
    WriteConfigValue(db(), QStringLiteral("firma_free_name"), name30);
    // Three letters over the limit of 30, to show that the town is cut in FirmaGrad and in
    // FirmaIme alike.
    WriteConfigValue(db(), QStringLiteral("firma_free_town"), town30 + QStringLiteral("ЕЩЕ"));
    ASSERT_TRUE(openFolder(QStringLiteral("Firm"))); // the captions are read on opening

    TFirmaInfo info = sampleFirm();
    // The variables come from the record passed in, so NDR gets through here although a save does
    // not keep it.
    info.NDR = QStringLiteral("55");
    TQdVariantHash hash;
    op().PutFirmaVars(hash, info);

    const QString ime = name30 + QStringLiteral(" - ") + town30;
    const struct { const char *name; QString value; } texts[] = {
        {"FirmaIme", ime}, {"FirmaGrad", town30}, {"FirmaAdres", info.Adres},
        {"FirmaBulstat", info.Bulstat}, {"FirmaNDR", info.NDR}, {"FirmaDanGrad", info.DanGrad},
        {"FirmaFRCPodrazdel", info.FRCPodrazdel}, {"FirmaTelefon", info.Telefon},
        {"FirmaPostCode", QStringLiteral("4000")}};
    for (const auto &t : texts) {
        SCOPED_TRACE(t.name);
        const QVariant *box = nullptr;
        ASSERT_TRUE(hash.FindBox(QString::fromLatin1(t.name), box));
        // The type is checked because toString would also turn a number into matching text; the
        // post code in particular has to be stored as text.
        EXPECT_EQ(box->metaType().id(), QMetaType::QString);
        EXPECT_EQ(box->toString(), t.value);
    }
    EXPECT_EQ(ime.size(), 63);
    const QVariant *kid = nullptr;
    ASSERT_TRUE(hash.FindBox(QStringLiteral("firmakid"), kid));
    EXPECT_EQ(kid->metaType().id(), QMetaType::Int);
    // This is the sample's porN_2011, and the one variable stored as a number.
    EXPECT_EQ(kid->toInt(), 52);
    // Nine texts and firmakid; a further variable would have to be added to this test.
    EXPECT_EQ(hash.Count(), 10);
}

} // namespace
