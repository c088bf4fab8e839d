/*
 * Exercises the benefit kinds against a database that the fixture seeds, checking how a kind
 * object is made from its row, which rows a group selects, how argument defaults are stored and
 * read per period, and how values and report captions are fetched. Most tests add a row, obtain a
 * kind for it and compare its answers or its exception text with fixed values. The factory and the
 * per-run cache go through the same case tables, so the two must agree. Expected IDs count on the
 * seeded rows coming first and on rows being added in a fixed order.
 */
#include <memory>

#include <QList>

#include <gtest/gtest.h>

#include "BenefitsFixture.h"
#include "DataSet.h"
#include "EObezVidNotFound.h"
#include "EQdException.h"
#include "IObez.h"
#include "InternalObezTable.h"
#include "ObezGroup.h"
#include "TObezVid.h"
#include "TObezVidCache.h"

namespace {

using KindTest = BenefitsFixture;

// ---- The factory ----

struct FactoryCase
{
    // Names the parameterised test through the suite's name generator, so it has to be unique in
    // the table and hold only letters, digits and underscores.
    const char *name;
    // The value as written to the row, which may carry the high bit, as 129 does.
    int storedInternalVid;
    int madeInternalVid; // 0: the factory refuses with the message
    const char *message; // %1: the kind's ID
};

void PrintTo(const FactoryCase &c, std::ostream *os)
{
    *os << c.name;
}

// Each case runs in both tests of this suite, once through the factory and once through a run's
// cache.
class KindFactory : public BenefitsFixture, public testing::WithParamInterface<FactoryCase> {};

// The internal kind is the stored value without its high bit: 129 - 128 = 1 makes kind 1, and 131
// makes kind 3. Stored 128 becomes 0 and is refused like a plain 0, with a message naming the ID.
// 127 has no high bit to lose, stays 127 and is refused as unsupported.
TEST_P(KindFactory, MasksTheInternalKindAndRefusesTheOthers)
{
    const FactoryCase &c = GetParam();
    const int id = addKind(QStringLiteral("Вид"), c.storedInternalVid);
    if (c.madeInternalVid != 0) {
        const std::unique_ptr<TObezVid> kind = TObezVid::GetVidObj(db(), id);
        EXPECT_EQ(kind->GetInternalVid(), c.madeInternalVid);
        EXPECT_EQ(kind->ID(), id);
        return;
    }
    // The refusal has to be an EAssertionFailed. An exception of another type escapes the handler
    // and fails the test, and a normal return reaches FAIL.
    try {
        TObezVid::GetVidObj(db(), id);
        FAIL() << "no assertion";
    } catch (const EAssertionFailed &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(c.message).arg(id));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, KindFactory,
    testing::Values(FactoryCase{"suma", 3, 3, ""}, FactoryCase{"udrujka", 5, 5, ""},
                    FactoryCase{"boln", 1, 1, ""}, FactoryCase{"boln_high_bit", 129, 1, ""},
                    FactoryCase{"mai4", 2, 2, ""}, FactoryCase{"past_evaluated", 4, 4, ""},
                    FactoryCase{"boln_like", 10, 10, ""}, FactoryCase{"ch54", 11, 11, ""},
                    FactoryCase{"tr_zlo", 12, 12, ""}, FactoryCase{"prof_bol", 13, 13, ""},
                    FactoryCase{"suma_high_bit", 131, 3, ""}, FactoryCase{"udrujka_high_bit", 133, 5, ""},
                    FactoryCase{"zero", 0, 0, "Избраният вид %1 няма дефиниран вътрешен тип"},
                    FactoryCase{"zero_after_mask", 128, 0, "Избраният вид %1 няма дефиниран вътрешен тип"},
                    FactoryCase{"six", 6, 0, "Не поддържан тип обект за обезщетения"},
                    FactoryCase{"nine", 9, 0, "Не поддържан тип обект за обезщетения"},
                    FactoryCase{"fourteen", 14, 0, "Не поддържан тип обект за обезщетения"},
                    FactoryCase{"fifteen", 15, 0, "Не поддържан тип обект за обезщетения"},
                    FactoryCase{"above_mask", 127, 0, "Не поддържан тип обект за обезщетения"}),
    [](const auto &info) { return std::string(info.param.name); });

// A run's kinds make the kind the factory makes, and refuse as it does.
TEST_P(KindFactory, ARunsKindsMakeTheSameKind)
{
    const FactoryCase &c = GetParam();
    const int id = addKind(QStringLiteral("Вид"), c.storedInternalVid);
    TObezVidCache kinds(db());
    if (c.madeInternalVid != 0) {
        const std::unique_ptr<TObezVid> kind = kinds.MakeVid(id);
        EXPECT_EQ(kind->GetInternalVid(), c.madeInternalVid);
        EXPECT_EQ(kind->ID(), id);
        // Compared with the factory's answer and not with id, because a seeded row can hold the
        // same stored value and comes first. For stored 3 both lookups give the seeded row 3,
        // while id is the row just added.
        EXPECT_EQ(kinds.MakeVidByInternalVid(c.storedInternalVid, false)->ID(),
                  TObezVid::GetVidObjByInternalVid(db(), c.storedInternalVid, false)->ID());
        return;
    }
    try {
        kinds.MakeVid(id);
        FAIL() << "no assertion";
    } catch (const EAssertionFailed &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(c.message).arg(id));
    }
}

// A missing row raises its own exception type, distinct from the assertion used for a row whose
// internal kind is refused. The class name it reports is still the general "Exception".
TEST_F(KindTest, AMissingKindIsNotFound)
{
    try {
        TObezVid::GetVidObj(db(), 99);
        FAIL() << "no error";
    } catch (const EObezVidNotFound &e) {
        EXPECT_EQ(e.message(), QStringLiteral("TObezVid.GetVidObj: Вид обезщетение с ID=99 не е открит"));
        EXPECT_EQ(e.className(), QStringLiteral("Exception"));
    }
}

// A run reads each kind once: a change of the row is seen by the next run alone; a
// missing kind and a missing internal kind answer as the factory does.
TEST_F(KindTest, ARunsKindsAreReadOnceForTheRun)
{
    const int id = addKind(QStringLiteral("Обезщетение"), 3);
    TObezVidCache run(db());
    EXPECT_EQ(run.MakeVid(id)->IME(), QStringLiteral("Обезщетение"));
    db().exec(QStringLiteral("update dolmObezVid set Ime='Друго' where ID=?"), {id});
    // The row already says "Друго", but this run answers from what it read at the first MakeVid.
    EXPECT_EQ(run.MakeVid(id)->IME(), QStringLiteral("Обезщетение"));
    // A temporary cache stands for the next run: it has nothing read yet, so it sees the updated
    // name.
    EXPECT_EQ(TObezVidCache(db()).MakeVid(id)->IME(), QStringLiteral("Друго"));

    try {
        run.MakeVid(99);
        FAIL() << "no error";
    } catch (const EObezVidNotFound &e) {
        EXPECT_EQ(e.message(), QStringLiteral("TObezVid.GetVidObj: Вид обезщетение с ID=99 не е открит"));
    }
    // No row holds internal kind 4 here. The second argument chooses the outcome of such a miss:
    // true gives a null pointer, false raises EQdException.
    EXPECT_EQ(run.MakeVidByInternalVid(4, true), nullptr);
    try {
        run.MakeVidByInternalVid(4, false);
        FAIL() << "no error";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Не съществува такъв вид обезщетение"));
    }
}

TEST_F(KindTest, TheKindMirrorsItsRow)
{
    KindFlags flags;
    flags.socOs = true;
    flags.dzpo = true;
    const int id = addKind(QStringLiteral("Обезщетение"), 3, flags, QStringLiteral("0209"));
    const std::unique_ptr<TObezVid> kind = TObezVid::GetVidObj(db(), id);
    EXPECT_EQ(kind->IME(), QStringLiteral("Обезщетение"));
    // The two captions are derived from the name by adding a suffix, "сума" for the amount and
    // "дни" for the days.
    EXPECT_EQ(kind->TextSuma(), QStringLiteral("Обезщетение сума"));
    EXPECT_EQ(kind->TextBrDni(), QStringLiteral("Обезщетение дни"));
    // Equality with the exact combination also shows that no other flag bit is set, which testing
    // the two bits singly would not.
    EXPECT_EQ(kind->Flags(), TObezVid::FlagSocOs | TObezVid::FlagDZPO);
    EXPECT_EQ(kind->TegPar(), QStringLiteral("0209"));
    EXPECT_EQ(kind->TegParIme(), QStringLiteral("Обезщетение"));

    // Immutable: a later change of the row is not seen.
    db().exec(QStringLiteral("update dolmObezVid set Ime='Друго' where ID=?"), {id});
    EXPECT_EQ(kind->IME(), QStringLiteral("Обезщетение"));
}

// Stored internal kinds 3 and the plain deduction share one set of answers: entered by hand, no
// options, no defaults and no columns of their own. Their argument slots are all unused, yet still
// carry a definite type, width and flags that callers can read.
TEST_F(KindTest, TheHandEnteredKindsAnswerTheirConstants)
{
    const int suma = addKind(QStringLiteral("Нестандартно"), 3);
    const int udrujka = addDeduction(QStringLiteral("Удръжка"));
    for (const int id : {suma, udrujka}) {
        const std::unique_ptr<TObezVid> kind = TObezVid::GetVidObj(db(), id);
        SCOPED_TRACE(kind->IME().toStdString());
        EXPECT_TRUE(kind->IsManualOnly());
        EXPECT_TRUE(kind->CanUseLastMonth());
        EXPECT_EQ(kind->GetOptionsFormClass(), TObezOptionsWindow::Plain);
        EXPECT_FALSE(kind->HasOptions());
        EXPECT_EQ(kind->GetOptionsCaption(), QStringLiteral("Настройки"));
        EXPECT_FALSE(kind->HasDefaults());
        EXPECT_FALSE(kind->DefaultNotAutoGen(month(2011, 3)));
        // Reusing last month's values is the default for these kinds although they have no
        // argument defaults to offer.
        EXPECT_TRUE(kind->DefaultUseLastMonth(month(2011, 3)));
        EXPECT_TRUE(kind->GetFieldBrDni().isEmpty());
        EXPECT_TRUE(kind->GetFieldBrDniRL().isEmpty());
        EXPECT_TRUE(kind->GetFieldSuma().isEmpty());
        EXPECT_TRUE(kind->GetFieldSumaRL().isEmpty());
        for (const TObezVidArg &arg : kind->GetArgDefs()) {
            EXPECT_FALSE(arg.isUsed());
            EXPECT_EQ(arg.FieldType, ftInteger);
            EXPECT_EQ(arg.Width, 0);
            EXPECT_EQ(arg.Flags, 0);
        }
    }
}

// The search by internal kind does not mask, unlike the making of the object. A row storing 131 is
// found by 131 alone, even though the object made from it reports kind 3.
TEST_F(KindTest, ByInternalKindComparesTheStoredValue)
{
    const int masked = addKind(QStringLiteral("С висок бит"), 131);
    EXPECT_EQ(TObezVid::GetVidObjByInternalVid(db(), 131, false)->ID(), masked);
    EXPECT_EQ(TObezVid::GetVidObjByInternalVid(db(), 3, false)->ID(), 3) << "the first seeded kind 3";
    EXPECT_EQ(TObezVid::GetVidObjByInternalVid(db(), 4, true), nullptr);
    try {
        TObezVid::GetVidObjByInternalVid(db(), 4, false);
        FAIL() << "no error";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Не съществува такъв вид обезщетение"));
    }
}

TEST_F(KindTest, TheInternalKindsAreTheFifteenOfTheTable)
{
    const auto &table = InternalObezTable();
    QList<int> named;
    for (int i = 0; i < ObezInternal::Count; ++i) {
        if (!table[i].Name.isEmpty())
            named << i;
    }
    // The named entries are exactly the internal kinds that the factory cases accept. The gaps,
    // such as 0, 6, 9 and 14, are the values it refuses.
    EXPECT_EQ(named, (QList<int>{1, 2, 3, 4, 5, 10, 11, 12, 13}));
    EXPECT_EQ(table[5].Name, QStringLiteral("Стандартна удръжка"));
    EXPECT_EQ(table[5].IsUdrujka, 1);
    EXPECT_EQ(table[11].HasVedomFields, 1);
    EXPECT_EQ(table[10].Description,
              QStringLiteral("Пресмята се от информацията 6 месеца назад както при болничните като "
                             "може да се задава какъв е процента - 80% или 90%"));
}

// ---- Groups ----

struct GroupCase
{
    const char *name;
    ObezGroup group;
    QList<int> kinds; // seeded IDs 1..7, then the fixture's kinds 8..
};

void PrintTo(const GroupCase &c, std::ostream *os)
{
    *os << c.name;
}

class KindGroups : public BenefitsFixture, public testing::WithParamInterface<GroupCase>
{
protected:
    // Adds nine rows whose IDs the cases refer to by number. Each ID is asserted, so a change in
    // the seeded data or in the order of these calls stops here with a clear failure, before the
    // test body compares lists against shifted IDs.
    void SetUp() override
    {
        BenefitsFixture::SetUp();
        ASSERT_EQ(addDeduction(QStringLiteral("Удръжка")), 8);
        ASSERT_EQ(addDeduction(QStringLiteral("Лична удръжка"), true), 9);
        ASSERT_EQ(addKind(QStringLiteral("От минали месеци"), 4), 10);
        ASSERT_EQ(addKind(QStringLiteral("Без вътрешен тип"), 0), 11);
        // Row 12 has internal kind 3 but is flagged as a deduction. The flag decides: it appears
        // in group 9 and is absent from group 3.
        KindFlags deductionOfThree;
        deductionOfThree.udrujka = 1;
        ASSERT_EQ(addKind(QStringLiteral("Удръжка с тип 3"), 3, deductionOfThree), 12);
        ASSERT_EQ(addKind(QStringLiteral("Чл.54"), 11), 13);
        ASSERT_EQ(addKind(QStringLiteral("Като болнични"), 10), 14);
        // Row 15 differs from row 12 only in a flag of 0, which leaves it among the non-standard
        // kinds of group 3.
        KindFlags notDeduction;
        notDeduction.udrujka = 0;
        ASSERT_EQ(addKind(QStringLiteral("Нестандартно 0"), 3, notDeduction), 15);
        ASSERT_EQ(addKind(QStringLiteral("С висок бит"), 129), 16);
    }
};

TEST_P(KindGroups, SelectTheirKindsInIdOrder)
{
    // GetVidIDs appends to the caller's list, so the -1 must survive at the front. VidIDs of a run
    // returns a list of its own, which is why it is compared without the -1.
    QList<int> ids{-1}; // callers' entries stay
    GetVidIDs(db(), GetParam().group, ids);
    EXPECT_EQ(ids, QList<int>{-1} + GetParam().kinds);
    TObezVidCache run(db());
    EXPECT_EQ(run.VidIDs(GetParam().group), GetParam().kinds);
}

// Group numbers overlap with internal kinds but do not always select by them: group 5 is empty
// although rows 8 and 9 are deductions, which group 9 returns. Where a number does select by
// internal kind, the stored value counts, so row 16 with 129 answers to group 129 and not to group
// 1. An unknown number gives an empty list, not an error.
INSTANTIATE_TEST_SUITE_P(
    Table, KindGroups,
    testing::Values(
        GroupCase{"all", 6, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        GroupCase{"no_own_columns", 7, {3, 4, 5, 6, 7, 10, 12, 14, 15}},
        GroupCase{"own_columns", 8, {1, 2, 13}},
        GroupCase{"deductions", 9, {8, 9, 12}},
        GroupCase{"personal_deductions", 14, {9}},
        GroupCase{"sick_leave", 1, {1}},
        GroupCase{"non_standard", 3, {3, 4, 5, 15}},
        GroupCase{"deduction_kind_itself", 5, {}},
        GroupCase{"no_internal_kind", 0, {11}},
        GroupCase{"labour_accident", 12, {6}},
        GroupCase{"stored_value_not_masked", 129, {16}},
        GroupCase{"unknown", 20, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Defaults per period ----

// A kind with typed arguments, as the computed kinds have them.
class TypedKind final : public TObezVid
{
public:
    // Fills the first four slots only; the rest keep their initial state and count as unused.
    // Together the four cover float, date and integer types, and slot 0 differs from the others in
    // having no default, which the tests of defaults and conversion build on.
    TypedKind(const FolderDb &Db, const DataSet &Row) : TObezVid(Db, Row)
    {
        m_args[0] = {QStringLiteral("Baza"), QStringLiteral("База"), ftFloat, 60, QString(),
                     TObezVidArg::Continues};
        m_args[1] = {QStringLiteral("Procent"), QStringLiteral("Процент"), ftFloat, 50, QString(),
                     TObezVidArg::HasDefault | TObezVidArg::Continues};
        m_args[2] = {QStringLiteral("BegDate"), QStringLiteral("Начало"), ftDateTime, 140,
                     QStringLiteral("Mai4_BegDate"), TObezVidArg::HasDefault};
        m_args[3] = {QStringLiteral("ObBrDni"), QStringLiteral("Дни"), ftInteger, 50, QString(),
                     TObezVidArg::HasDefault};
    }
    int GetInternalVid() const override { return 3; }
    // Returns a reference to the member, so it is valid only as long as this kind lives.
    const TObezVidArgs &GetArgDefs() const override { return m_args; }

    // Builds the kind straight from its row, bypassing the factory, which would pick a class by
    // internal kind and never this one.
    static std::unique_ptr<TypedKind> make(const FolderDb &db, int id)
    {
        DataSet row(db);
        row.setLiveQuery(QStringLiteral("dolmObezVid"), QStringLiteral("ID=?"), {id});
        row.open();
        return std::make_unique<TypedKind>(db, row);
    }

private:
    // Value-initialised so that the slots the constructor leaves alone have a defined content.
    TObezVidArgs m_args{};
};

// Supplies a row of internal kind 3 wrapped in a TypedKind, with helpers that write defaults as
// raw text and read them back converted.
class KindDefaults : public BenefitsFixture
{
protected:
    void SetUp() override
    {
        BenefitsFixture::SetUp();
        m_id = addKind(QStringLiteral("С аргументи"), 3);
        kind = TypedKind::make(db(), m_id);
    }
    // Writes one defaults row for a period, bypassing SaveDefaults so that texts it would not
    // produce can be stored. The texts go to arg1 onwards: two of them give the columns
    // Godina_Mesec, Vid, arg1, arg2 with four marks. A null QString is bound as SQL NULL, and
    // columns past the list are not mentioned. The binds must keep the order of the columns,
    // period and kind first.
    void addDefaults(const QDate &period, const QStringList &args)
    {
        QVariantList binds{MonthKey(period), m_id};
        QString columns;
        QString marks;
        for (int i = 0; i < args.size(); ++i) {
            columns += QStringLiteral(", arg%1").arg(i + 1);
            marks += QStringLiteral(", ?");
            binds << (args[i].isNull() ? QVariant() : QVariant(args[i]));
        }
        db().exec(QStringLiteral("insert into dolmObezDefs (Godina_Mesec, Vid%1) values (?, ?%2)")
                      .arg(columns, marks),
                  binds);
    }
    // Every slot starts as "stale", so a slot that GetDefaults forgot to write would show up
    // instead of passing for Null.
    TObezVidArgValues defaultsFor(const QDate &m)
    {
        TObezVidArgValues values;
        values.fill(QStringLiteral("stale"));
        kind->GetDefaults(values, m);
        return values;
    }

    int m_id = 0;
    std::unique_ptr<TypedKind> kind;
};

TEST_F(KindDefaults, ComeFromTheLatestPeriodAlone)
{
    addDefaults(month(2002, 1), {QStringLiteral("11"), QStringLiteral("80"), QStringLiteral("01.02.2002"),
                                 QStringLiteral("135")});
    // The later period has a value for arg2 alone. That tells apart reading one row from merging
    // periods column by column.
    addDefaults(month(2011, 1), {QString(), QStringLiteral("90")});

    const TObezVidArgValues before = defaultsFor(month(2001, 12));
    for (const QVariant &v : before)
        EXPECT_TRUE(VarIsNull(v)) << "before the first period: ten Nulls";

    // December 2010 lies before the 2011 row, so the 2002 row is still in force, and each text
    // arrives in the type of its argument: number, date or whole number.
    const TObezVidArgValues early = defaultsFor(month(2010, 12));
    EXPECT_EQ(early[0], QVariant(11.0));
    EXPECT_EQ(early[1], QVariant(80.0));
    EXPECT_EQ(early[2], QVariant(QDate(2002, 2, 1)));
    EXPECT_EQ(early[3], QVariant(135));
    EXPECT_TRUE(VarIsNull(early[4]));

    const TObezVidArgValues late = defaultsFor(month(2011, 3));
    EXPECT_TRUE(VarIsNull(late[0])) << "empty in the latest period: not taken from 2002";
    EXPECT_EQ(late[1], QVariant(90.0));
    EXPECT_TRUE(VarIsNull(late[2]));
    EXPECT_TRUE(VarIsNull(late[3]));
    EXPECT_EQ(defaultsFor(month(2011, 1))[1], QVariant(90.0)) << "the period's own month";
}

// Conversion is judged slot by slot: three of the five texts fail and become Null, while their
// neighbours "80.5" and "7" still arrive. A date must exist in the calendar, and an integer
// argument does not round "1.5".
TEST_F(KindDefaults, ATextThatDoesNotConvertIsNullForItsArgumentAlone)
{
    addDefaults(month(2002, 1), {QStringLiteral("abc"), QStringLiteral("80.5"), QStringLiteral("31.02.2002"),
                                 QStringLiteral("1.5"), QStringLiteral("7")});
    const TObezVidArgValues values = defaultsFor(month(2003, 1));
    EXPECT_TRUE(VarIsNull(values[0]));
    EXPECT_EQ(values[1], QVariant(80.5));
    EXPECT_TRUE(VarIsNull(values[2])) << "no such date";
    EXPECT_TRUE(VarIsNull(values[3])) << "no whole number";
    EXPECT_EQ(values[4], QVariant(7)) << "a slot without an argument reads as an integer";
}

// The first save finds no row for the period and kind and inserts one; the second finds it and
// edits it. Only non-Null values are written, so a stored default cannot be cleared by passing
// Null.
TEST_F(KindDefaults, SaveInsertsThenEditsKeepingColumnsOfNullValues)
{
    TObezVidArgValues values = NullObezArgs();
    values[1] = 90.5;
    values[2] = QDate(2011, 3, 10);
    values[3] = 135;
    kind->SaveDefaults(values, month(2011, 1));
    // Reads the raw column, whose number is one above the slot: values[1] is stored in arg2.
    auto stored = [&](int arg) {
        return db().scalar(QStringLiteral("select arg%1 from dolmObezDefs where Godina_Mesec=? and Vid=?")
                               .arg(arg),
                           {MonthKey(month(2011, 1)), m_id});
    };
    EXPECT_EQ(stored(2).toString(), QStringLiteral("90.5"));
    EXPECT_EQ(stored(3).toString(), QStringLiteral("10.03.2011"));
    EXPECT_EQ(stored(4).toString(), QStringLiteral("135"));
    EXPECT_TRUE(stored(1).isNull());

    TObezVidArgValues second = NullObezArgs();
    second[0] = 12.34567;
    second[3] = 140;
    kind->SaveDefaults(second, month(2011, 1));
    EXPECT_EQ(rowCount(QStringLiteral("dolmObezDefs")), 3) << "two seeded rows and one edited";
    // The text form of a float is shortened, so 12.34567 is kept as 12.3457. Reading it back below
    // gives the shortened number, not the one saved.
    EXPECT_EQ(stored(1).toString(), QStringLiteral("12.3457"));
    EXPECT_EQ(stored(2).toString(), QStringLiteral("90.5")) << "a Null value leaves its column";
    EXPECT_EQ(stored(4).toString(), QStringLiteral("140"));

    // Reading in June uses the January row. It combines both saves: slot 0 comes from the second
    // and the date in slot 2 from the first.
    const TObezVidArgValues read = defaultsFor(month(2011, 6));
    EXPECT_EQ(read[0], QVariant(12.3457));
    EXPECT_EQ(read[2], QVariant(QDate(2011, 3, 10)));
}

// This test adds no defaults row, so the answer rests on the argument definitions: TypedKind has
// slots marked HasDefault, while the seeded kind 3 has none.
TEST_F(KindDefaults, HasDefaultsWhenANamedArgumentHasThem)
{
    EXPECT_TRUE(kind->HasDefaults());
    EXPECT_FALSE(TObezVid::GetVidObj(db(), 3)->HasDefaults());
}

// ---- Values by name and by date ----

TEST_F(KindDefaults, ValuesByNameIgnoreCase)
{
    TAutoGenInfo info;
    EXPECT_EQ(kind->GetValueByName(info, QStringLiteral("baza")), QVariant(0)) << "Null reads as 0";
    kind->SetValueByName(info, QStringLiteral("PROCENT"), 80.0);
    EXPECT_EQ(info.Args[1], QVariant(80.0));
    EXPECT_EQ(kind->GetValueByName(info, QStringLiteral("Procent")), QVariant(80.0));
    try {
        kind->GetValueByName(info, QStringLiteral("Suma"));
        FAIL() << "no error";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("TObezVid.GetValueByName: Невалидно име на поле 'Suma'"));
    }
    try {
        kind->SetValueByName(info, QStringLiteral("x"), 1);
        FAIL() << "no error";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("TObezVid.SetValueByName: Невалидно име на поле 'x'"));
    }
}

// Three records share the month: two of this person and kind, one of another person. The two
// differ only in the number of days, 5 and 9, so BrDni tells which one was read.
TEST_F(KindDefaults, ValuesByDateReadThePersonsFirstRecordOfTheKind)
{
    const QString egn = QStringLiteral("7501011234");
    Stored s;
    s.brDni = 5;
    s.brDniRL = 2;
    s.suma = 62.5;
    s.sumaRL = 37.5;
    s.args = {QStringLiteral("12.5"), QStringLiteral("80"), QStringLiteral("10.03.2011")};
    addObez(month(2011, 3), egn, m_id, s);
    Stored other = s;
    other.brDni = 9;
    addObez(month(2011, 3), egn, m_id, other);
    addObez(month(2011, 3), QStringLiteral("8001011234"), m_id);

    TAutoGenInfo info;
    kind->GetValuesByDate(egn, month(2011, 3), info);
    EXPECT_EQ(info.BrDni, 5) << "the first in ID order";
    EXPECT_EQ(info.BrDniRL, 2);
    EXPECT_EQ(double(info.Suma), 62.5);
    EXPECT_EQ(double(info.SumaRL), 37.5);
    EXPECT_EQ(info.Args[0], QVariant(12.5));
    EXPECT_EQ(info.Args[2], QVariant(QDate(2011, 3, 10)));
    // Differs from reading defaults, where a text that is not a whole number gives Null.
    EXPECT_EQ(info.Args[3], QVariant(0)) << "an empty integer text reads as 0";

    try {
        // The person has no record in April, so the call raises. It must do so before touching
        // info, which still holds the March values afterwards.
        kind->GetValuesByDate(egn, month(2011, 4), info);
        FAIL() << "no error";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("TObez.GetValuesByDate"));
    }
    EXPECT_EQ(info.BrDni, 5) << "a failed read leaves the values";
}

// ---- Report captions ----

TEST_F(KindTest, VidTextsAppendTheCaptionsOfTheFoundKinds)
{
    // An entry already present shows that GetVidTexts appends and does not clear the array first.
    TObezVidTextsArray texts{{QStringLiteral("стар"), QString(), QString()}};
    TObezVid::GetVidTexts(db(), {}, texts);
    EXPECT_EQ(texts.size(), 1) << "an empty array appends nothing";

    const int id = addKind(QStringLiteral("Обезщетение"), 3);
    TFoundObez first;
    first.VidID = id;
    TFoundObez gone;
    gone.VidID = 999;
    // Each found record adds one entry in order, even when its kind no longer exists: ID 999 gives
    // three empty texts. Entries therefore stay aligned with the found records, offset by what the
    // array held before, so first is at 1 and gone at 2.
    TObezVid::GetVidTexts(db(), {first, gone}, texts);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0].Ime, QStringLiteral("стар"));
    EXPECT_EQ(texts[1].Ime, QStringLiteral("Обезщетение"));
    EXPECT_EQ(texts[1].TextBrDni, QStringLiteral("Обезщетение дни"));
    EXPECT_EQ(texts[1].TextSuma, QStringLiteral("Обезщетение сума"));
    EXPECT_TRUE(texts[2].Ime.isEmpty() && texts[2].TextBrDni.isEmpty() && texts[2].TextSuma.isEmpty());
}

} // namespace
