/*
 * Drives the sheet's commands on an in-place month: deleting a row with its benefit records, the
 * sick-pay calculator, the tick columns with their reminder, and the name lookups. A test stores
 * rows and records, opens the month, queues the answers to coming questions and then runs one
 * command. It judges the result from the database, the state of the open dataset, the messages in
 * the sink and the counters and flags of the host. Several tests loop over cases on one database,
 * so each pass must first clear what the previous one left.
 */
#include <functional>
#include <memory>

#include <QDate>

#include <gtest/gtest.h>

#include "IObezEditDialog.h"
#include "TIniFile.h"
#include "VedomSheetFixture.h"

namespace {

using Kind = RecordingMessageSink::Kind;

// The text has a Latin 'a' inside a Cyrillic word, written apart so that it can be seen. The
// comparison is by code point, so the look-alike Cyrillic letter would make the delete tests fail.
const QString s_deleteQuestion = QStringLiteral("Желаете ли да изтриете информ") + QLatin1Char('a')
                                 + QStringLiteral("цията за този служител/работник?");

// A benefit edit window that closes as scripted, counting its runs.
class ScriptedEditDialog final : public IObezEditDialog
{
public:
    explicit ScriptedEditDialog(bool ok) : m_ok(ok) {}
    void SetNotAutoGen(bool Value) override { m_notAutoGen = Value; }
    bool NotAutoGen() const override { return m_notAutoGen; }
    void SetUseLastMonth(bool Value) override { m_useLastMonth = Value; }
    bool UseLastMonth() const override { return m_useLastMonth; }
    void SetUseLastMonthVisible(bool) override {}
    void SetAutoGenEnabled(bool) override {}
    void SetOptionsFormClass(TObezOptionsWindow) override {}
    void SetOptionsButton(bool, const QString &) override {}
    void SetObez(IObez *) override {}
    void SetOnChange(std::function<void()>) override {}
    void SetOnExit(std::function<bool(int)>) override {}
    void SetCaption(const QString &) override {}
    // Keeps nothing of the fields but the fact that they were generated, which HasFields() then
    // reports. FieldTags() stays empty and GetValue() gives an invalid variant, so no test can
    // type a value through this window.
    void Generate(const std::vector<TAutoField> &) override { m_generated = true; }
    bool HasFields() const override { return m_generated; }
    QList<int> FieldTags() const override { return {}; }
    QVariant GetValue(int) const override { return QVariant(); }
    QString FieldText(int) const override { return QString(); }
    void SetFieldText(int, const QString &) override {}
    void FocusField(int) override {}
    bool Execute() override { return m_ok; }

private:
    bool m_ok;
    bool m_notAutoGen = false;
    bool m_useLastMonth = false;
    bool m_generated = false;
};

// While one of these exists the sheet has an edit window to open, and each window it makes closes
// with the same scripted result. A test reads the created counter to tell whether the command got
// as far as opening one.
class ScriptedEditDialogFactory final : public IObezEditDialogFactory
{
public:
    explicit ScriptedEditDialogFactory(bool ok) : m_ok(ok), m_guard(this) {}
    std::unique_ptr<IObezEditDialog> create() override
    {
        ++created;
        return std::make_unique<ScriptedEditDialog>(m_ok);
    }
    int created = 0;

private:
    bool m_ok;
    // Declared last so that it is constructed after the members create() uses and destroyed before
    // them.
    ScopedObezEditDialogFactory m_guard;
};

class VedomSheetCommandsTest : public VedomSheetFixture
{
protected:
    // The ID of the first benefit kind of an internal kind.
    int kindOf(int internalVid) const
    {
        // Without a kind of that internal number min() yields null, which becomes 0 here.
        return scalar(QStringLiteral("select min(ID) from dolmObezVid where InternalVid=?"), {internalVid}).toInt();
    }
    // Pass the ID of a row to bind the record to it, or a null variant or 0 for an unbound record.
    // The days and the sum are fixed at 2 and 10, so a different number of days in a record shows
    // that the sheet wrote it.
    int addRecord(const QDate &month, const QString &egn, int kind, const QVariant &vedomId)
    {
        db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, VedomID, BrDni, Suma) "
                                 "values (?, ?, ?, ?, 2, 10)"),
                  {MonthKey(month), egn, kind, vedomId});
        // Must follow the insert directly, as another insert on the connection would change the
        // answer.
        return scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    }
    // The IDs of the benefit records left, in order.
    QList<int> records() const
    {
        QList<int> ids;
        QSqlQuery q = db().exec(QStringLiteral("select ID from dolmObez order by ID"));
        while (q.next())
            ids << q.value(0).toInt();
        return ids;
    }
    // A complete employee row of March that computes without a notice.
    int storeEmployee(int nomer, const QVariantMap &columns = {})
    {
        QVariantMap all = vals({{"OtrDni", 23}, {"Chasa", 8}, {"Vuznagr", 1000}, {"BrDniStaz", 23}});
        // Given columns replace the defaults: a caller passing OtrDni 15 gets 15 instead of 23 and
        // keeps the other three defaults.
        for (auto it = columns.begin(); it != columns.end(); ++it)
            all.insert(it.key(), it.value());
        return storeRow(march, nomer, all);
    }
    bool locateId(int id) { return rows.locate({QStringLiteral("ID")}, {id}); }
    QString iniValue(const QString &section, const QString &key) const
    {
        // The default text tells a missing key from one stored with an empty value.
        return TIniFile(TDataMod::IniFileName()).ReadString(section, key, QStringLiteral("<none>"));
    }
};

// ---- Deleting a row with its benefit records ----

TEST_F(VedomSheetCommandsTest, DeleteTakesTheRowsRecordsAndThePersonsUnboundOnesWhenNoOtherRowStays)
{
    const QString other = QStringLiteral("8002024567");
    const int kind = kindOf(3);
    const struct {
        const char *name;
        bool secondRow; // the person has a second row in the month (re-assigned)
    } cases[] = {{"only_row", false}, {"second_row_stays", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share the database, so records and numbered rows of the first pass would
        // otherwise spoil the lists and counts of the second. Rows with nomer 0 or below are kept.
        db().exec(QStringLiteral("delete from dolmObez"));
        db().exec(QStringLiteral("delete from dolmVedom where nomer > 0"));
        const int id = storeEmployee(1);
        const int otherId = storeEmployee(2, vals({{"EGN", other}}));
        const int secondId = c.secondRow ? storeEmployee(3) : 0;
        const int own = addRecord(march, QString::fromLatin1(s_egn), kind, id);
        // Null and 0 both mean that a record belongs to no row, and the delete has to treat them
        // alike.
        const int unboundNull = addRecord(march, QString::fromLatin1(s_egn), kind, QVariant());
        const int unboundZero = addRecord(march, QString::fromLatin1(s_egn), kind, 0);
        const int february = addRecord(QDate(2011, 2, 1), QString::fromLatin1(s_egn), kind, QVariant());
        const int othersRecord = addRecord(march, other, kind, otherId);
        const int secondRecord = c.secondRow ? addRecord(march, QString::fromLatin1(s_egn), kind, secondId) : 0;
        sheet->OpenMonth(2011, 3);
        ASSERT_TRUE(locateId(id));
        sink.clear();
        host.benefitsChanged = 0;

        // The answer is queued first because the question is asked inside the call.
        sink.answer(mrYes);
        EXPECT_TRUE(sheet->DeleteCurrentRow());

        EXPECT_EQ(sink.texts(Kind::Dialog), QStringList{s_deleteQuestion});
        EXPECT_TRUE(stored(id, QStringLiteral("ID")).isNull()) << "the row is gone";
        EXPECT_EQ(rows.recordCount(), c.secondRow ? 2 : 1);
        QList<int> kept{february, othersRecord};
        // With a second row the person's unbound records may still concern that row, so just the
        // bound one goes. The list follows the insertion order, because records() sorts by ID and
        // later inserts have higher IDs.
        if (c.secondRow)
            kept = {unboundNull, unboundZero, february, othersRecord, secondRecord};
        EXPECT_EQ(records(), kept);
        EXPECT_FALSE(records().contains(own));
        EXPECT_EQ(host.benefitsChanged, 1);
    }
}

TEST_F(VedomSheetCommandsTest, DeleteStopsOnNoAndInALockedMonth)
{
    const int id = storeEmployee(1);
    addRecord(march, QString::fromLatin1(s_egn), kindOf(3), id);
    sheet->OpenMonth(2011, 3);

    sink.answer(mrNo);
    EXPECT_FALSE(sheet->DeleteCurrentRow());
    EXPECT_EQ(sink.texts(), QStringList{s_deleteQuestion});

    // Clearing drops the question of the first attempt, so the list below holds the lock warning
    // alone.
    sink.clear();
    host.locked = true;
    EXPECT_FALSE(sheet->DeleteCurrentRow());
    EXPECT_EQ(sink.texts(), QStringList{s_lockWarning}) << "no question after the lock warning";

    EXPECT_EQ(vedomRows(), 1);
    EXPECT_EQ(records().size(), 1);
    EXPECT_EQ(rows.recordCount(), 1);
}

TEST_F(VedomSheetCommandsTest, DeleteWhoseRowWriteFailsLeavesTheBenefitRecords)
{
    const int id = storeEmployee(1);
    addRecord(march, QString::fromLatin1(s_egn), kindOf(3), id);
    addRecord(march, QString::fromLatin1(s_egn), kindOf(3), QVariant());
    const QList<int> before = records();
    // Makes SQLite refuse the delete of the row while deletes of benefit records would still
    // succeed. The test thus catches records removed without their row, whether bound or unbound.
    db().exec(QStringLiteral("create trigger keepVedom before delete on dolmVedom "
                             "begin select raise(abort, 'refused'); end"));
    sheet->OpenMonth(2011, 3);

    sink.answer(mrYes);
    EXPECT_FALSE(sheet->DeleteCurrentRow());

    EXPECT_EQ(records(), before);
    EXPECT_EQ(stored(id, QStringLiteral("ID")).toInt(), id);
    EXPECT_EQ(rows.recordCount(), 1);
    // The failure comes back as a false result with one message and one log entry. It does not
    // leave the call as an exception, and the host is not told of a change.
    EXPECT_EQ(sink.texts(Kind::Exception).size(), 1);
    ASSERT_EQ(errorLogEntries().size(), 1);
    EXPECT_TRUE(errorLogEntries()[0].startsWith(QStringLiteral("(EDatabaseError) ")));
    EXPECT_EQ(host.benefitsChanged, 0);
}

TEST_F(VedomSheetCommandsTest, DeleteOfANewRowDropsItWithoutAQuestion)
{
    storeEmployee(1);
    sheet->OpenMonth(2011, 3);
    // The typed row is not posted yet, so the table holds one row before and after. No answer is
    // queued, since dropping it should ask nothing.
    typeNewRow(validEmployee());

    EXPECT_TRUE(sheet->DeleteCurrentRow());

    EXPECT_TRUE(sink.messages().empty());
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_EQ(vedomRows(), 1);
}

// ---- The sick-pay calculator ----

TEST_F(VedomSheetCommandsTest, CalculatorIsAvailableOnlyWithAnEditWindow)
{
    EXPECT_FALSE(sheet->CalcSickPayAvailable());
    ScriptedEditDialogFactory factory(true);
    EXPECT_TRUE(sheet->CalcSickPayAvailable());
}

TEST_F(VedomSheetCommandsTest, CalculatorWithoutSickDaysDeletesTheMonthsSickLeaveRecords)
{
    ScriptedEditDialogFactory factory(true);
    // The row has sick-pay amounts but no BolnDni, which is the case where the calculator clears
    // instead of opening a window.
    const int id = storeEmployee(1, vals({{"Boln", 50.0}, {"BolnRL", 20.0}, {"OtrDni", 15}}));
    const int sick = addRecord(march, QString::fromLatin1(s_egn), kindOf(1), id);
    const int sickUnbound = addRecord(march, QString::fromLatin1(s_egn), kindOf(1), QVariant());
    const int otherKind = addRecord(march, QString::fromLatin1(s_egn), kindOf(3), id);
    const int february = addRecord(QDate(2011, 2, 1), QString::fromLatin1(s_egn), kindOf(1), QVariant());
    sheet->OpenMonth(2011, 3);

    EXPECT_TRUE(sheet->CalcRowSickPay()) << sink.texts(Kind::Exception).join(QLatin1Char('|')).toStdString();

    EXPECT_EQ(factory.created, 0) << "no window without sick days";
    // The person's sick-leave records of the month go whether bound to the row or not, while the
    // other kind and the February record stay.
    EXPECT_EQ(records(), (QList<int>{otherKind, february}));
    EXPECT_FALSE(records().contains(sick));
    EXPECT_FALSE(records().contains(sickUnbound));
    // The amounts are zeroed in the open row and wait for its post, whereas the benefit records
    // are already gone from the database.
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Boln")).asFloat(), 0.0);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("BolnRL")).asFloat(), 0.0);
    EXPECT_EQ(host.benefitsChanged, 1);
    EXPECT_TRUE(sink.messages().empty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(VedomSheetCommandsTest, CalculatorEditsTheSickLeaveRecordAndStoresItOnOk)
{
    const struct {
        const char *name;
        bool ok;
        int storedRecords;
        bool changed;
    } cases[] = {{"ok_stores", true, 1, true}, {"cancel_stores_nothing", false, 0, false}};
    const int id = storeEmployee(1, vals({{"BolnDni", 3}, {"OtrDni", 20}}));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(QStringLiteral("delete from dolmObez"));
        // Created inside the loop so that each pass has its own scripted result and a counter
        // starting at 0, and the previous factory is gone before the next one is made.
        ScriptedEditDialogFactory factory(c.ok);
        sheet->OpenMonth(2011, 3);
        host.benefitsChanged = 0;
        sink.clear();
        // The new record finds no past months for its base; the clerk enters none.
        sink.answer(mrNo);

        EXPECT_EQ(sheet->CalcRowSickPay(), c.changed) << sink.texts().join(QLatin1Char('|')).toStdString();

        EXPECT_EQ(factory.created, 1);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from dolmObez where VedomID=? and Vid=?"), {id, kindOf(1)})
                      .toInt(),
                  c.storedRecords);
        if (c.ok) {
            // The 3 comes from the row's BolnDni, as the scripted window enters nothing itself.
            EXPECT_EQ(scalar(QStringLiteral("select BrDni from dolmObez where VedomID=?"), {id}).toInt(), 3)
                << "the row's sick days preset the record";
            EXPECT_EQ(rows.state(), TDataSetState::Edit) << "the record's columns wait in the row for its post";
        }
        EXPECT_EQ(host.benefitsChanged, c.changed ? 1 : 0);
        EXPECT_EQ(sink.unansweredQuestions(), 0);
        EXPECT_TRUE(sink.texts(Kind::Exception).isEmpty());
        // Drops the columns still waiting in the row after the OK case, so they cannot be posted
        // later.
        rows.cancel();
    }
}

TEST_F(VedomSheetCommandsTest, CalculatorIsRefusedInALockedMonth)
{
    ScriptedEditDialogFactory factory(true);
    const int id = storeEmployee(1, vals({{"Boln", 50.0}}));
    addRecord(march, QString::fromLatin1(s_egn), kindOf(1), id);
    sheet->OpenMonth(2011, 3);
    host.locked = true;

    EXPECT_FALSE(sheet->CalcRowSickPay());

    EXPECT_EQ(sink.texts(), QStringList{s_lockWarning});
    EXPECT_EQ(factory.created, 0);
    EXPECT_EQ(records().size(), 1);
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_EQ(stored(id, QStringLiteral("Boln")).toDouble(), 50.0);
}

TEST_F(VedomSheetCommandsTest, CalculatorStopsWhenThePendingRowIsRefused)
{
    ScriptedEditDialogFactory factory(true);
    storeEmployee(1);
    sheet->OpenMonth(2011, 3);
    // A full row of this month has 23 days, so 30 is refused when the calculator tries to post the
    // pending edit first. The row stays in edit with the focus on the column, and the clerk can
    // correct it.
    typeInto(vals({{"OtrDni", 30}}));

    EXPECT_FALSE(sheet->CalcRowSickPay());

    EXPECT_EQ(factory.created, 0);
    EXPECT_EQ(host.focused, QStringList{QStringLiteral("OtrDni")});
    EXPECT_EQ(sink.texts(Kind::Exception).size(), 1);
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
}

// ---- Tick columns and the GVRS reminder ----

TEST_F(VedomSheetCommandsTest, TickToggleAndItsSideEffects)
{
    // Each case toggles one column and lists the values expected afterwards, including columns
    // that must not move. Switching Chlen114 on clears Falit_VnasqLi, but switching it off does
    // not set it again.
    const struct {
        const char *name;
        const char *field;
        QVariantMap before;
        QVariantMap after;
        QStringList shown;
        bool stopsReminder;
    } cases[] = {
        {"chlen114_on_clears_guarantee_fund", "Chlen114", vals({{"Chlen114", false}, {"Falit_VnasqLi", true}}),
         vals({{"Chlen114", true}, {"Falit_VnasqLi", false}}),
         {QStringLiteral("Персонала назначен по чл.114 не дължи по ЗГВРС")}, false},
        {"chlen114_on_without_guarantee_fund", "Chlen114", vals({{"Chlen114", false}, {"Falit_VnasqLi", false}}),
         vals({{"Chlen114", true}, {"Falit_VnasqLi", false}}), {}, false},
        {"chlen114_off", "Chlen114", vals({{"Chlen114", true}, {"Falit_VnasqLi", true}}),
         vals({{"Chlen114", false}, {"Falit_VnasqLi", true}}), {}, false},
        {"guarantee_fund_stops_reminder", "Falit_VnasqLi", vals({{"Falit_VnasqLi", true}}),
         vals({{"Falit_VnasqLi", false}}), {}, true},
        {"boln2006", "Boln2006", vals({{"Boln2006", false}}), vals({{"Boln2006", true}}), {}, false},
        {"vtori_dog_null_reads_false", "VtoriDog", vals({{"VtoriDog", QVariant()}}), vals({{"VtoriDog", true}}), {},
         false},
        {"custom_taxable_income", "IsCustOblDohod", vals({{"IsCustOblDohod", true}}),
         vals({{"IsCustOblDohod", false}}), {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(TDataMod::IniFileName());
        db().exec(QStringLiteral("delete from dolmVedom where nomer > 0"));
        storeEmployee(1, c.before);
        sheet->OpenMonth(2011, 3);
        sink.clear();

        sheet->ToggleTick(QString::fromLatin1(c.field));

        EXPECT_EQ(rows.state(), TDataSetState::Edit);
        for (auto it = c.after.begin(); it != c.after.end(); ++it)
            EXPECT_EQ(rows.fieldByName(it.key()).asBoolean(), it.value().toBool()) << it.key().toStdString();
        EXPECT_EQ(sink.texts(), c.shown);
        if (!c.shown.isEmpty())
            EXPECT_EQ(sink.messages()[0].type, TMsgDlgType::mtInformation);
        EXPECT_EQ(iniValue(QStringLiteral("NotRemind"), QStringLiteral("GVRS")),
                  c.stopsReminder ? QStringLiteral("1") : QStringLiteral("<none>"));
        rows.cancel();
    }
}

TEST_F(VedomSheetCommandsTest, OnlyTheFiveTickColumnsToggle)
{
    // The last name repeats an earlier one in lower case, so the match must ignore case. Below,
    // "IsCustomBegDate" shares its beginning with a tick column and must still be refused, so the
    // whole name counts.
    for (const char *name : {"Boln2006", "Chlen114", "Falit_VnasqLi", "VtoriDog", "IsCustOblDohod", "chlen114"})
        EXPECT_TRUE(TVedomSheet::IsTickField(QString::fromLatin1(name))) << name;
    for (const char *name : {"ImaDetski", "OtrDni", "", "IsCustomBegDate"})
        EXPECT_FALSE(TVedomSheet::IsTickField(QString::fromLatin1(name))) << name;

    storeEmployee(1, vals({{"ImaDetski", false}}));
    sheet->OpenMonth(2011, 3);
    // A column outside the set is ignored without even opening the row for editing, so no needless
    // post follows.
    sheet->ToggleTick(QStringLiteral("ImaDetski"));
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_FALSE(rows.fieldByName(QStringLiteral("ImaDetski")).asBoolean());
}

TEST_F(VedomSheetCommandsTest, GVRSReminderInJanuary2005UntilTheColumnIsToggled)
{
    addWeekdayMonth(2005, 1);
    storeRow(QDate(2005, 1, 1), 1, vals({{"Falit_VnasqLi", true}}));
    // The reminder goes by the host's year and month: further down they alone change, with January
    // still open in the sheet, and the reminder falls silent.
    host.year = 2005;
    host.month = 1;
    sheet->OpenMonth(2005, 1);

    sheet->RemindGVRS();
    sheet->RemindGVRS();
    ASSERT_EQ(sink.messages().size(), 2u) << "shown at every entry";
    EXPECT_EQ(sink.messages()[0].kind, Kind::Dialog);
    EXPECT_EQ(sink.messages()[0].type, TMsgDlgType::mtInformation);
    EXPECT_EQ(sink.messages()[0].text, TVedomSheet::GVRSReminderText());
    EXPECT_TRUE(TVedomSheet::GVRSReminderText().startsWith(
        QStringLiteral("  През 2005г. е въведена нов вид вноска за гарантиране на вземанията\n\rна работниците")));
    EXPECT_TRUE(TVedomSheet::GVRSReminderText().contains(QStringLiteral("колоната \"Дължи ли по ГВРС?\".\n\r")));
    EXPECT_TRUE(TVedomSheet::GVRSReminderText().endsWith(QStringLiteral("\n\r    - съпрузи и роднини по права линия на търговеца")));

    // Other months never remind.
    sink.clear();
    // The pairs are the next month, the same month a year later and the month before, so a check
    // of the year or the month alone would fail.
    for (const auto &[year, month] : {std::pair{2005, 2}, std::pair{2006, 1}, std::pair{2004, 12}}) {
        host.year = year;
        host.month = month;
        sheet->RemindGVRS();
    }
    EXPECT_TRUE(sink.messages().empty());

    // Back to the month that reminds, so that the silence after the toggle can come just from the
    // stored key.
    host.year = 2005;
    host.month = 1;
    const QString dataPath = iniValue(QStringLiteral("Database"), QStringLiteral("Path"));
    // Nothing is posted between the toggle and the checks, so the key has to be written by the
    // toggle itself.
    sheet->ToggleTick(QStringLiteral("Falit_VnasqLi"));
    sheet->RemindGVRS();
    EXPECT_TRUE(sink.messages().empty());
    // Section and key are read in lower case here and in mixed case in the tick test, so the
    // lookup must ignore case.
    EXPECT_EQ(iniValue(QStringLiteral("notremind"), QStringLiteral("gvrs")), QStringLiteral("1"));
    EXPECT_EQ(iniValue(QStringLiteral("Database"), QStringLiteral("Path")), dataPath) << "other keys kept";
}

// ---- Categories and departments ----

TEST_F(VedomSheetCommandsTest, CategoryAndDepartmentNamesAndIds)
{
    db().exec(QStringLiteral("insert into dolmOtdeli (Ime) values (?), (?)"),
              {QStringLiteral("Счетоводство"), QStringLiteral("Цех")});
    const int cex = scalar(QStringLiteral("select ID from dolmOtdeli where Ime=?"), {QStringLiteral("Цех")}).toInt();
    sheet->OpenMonth(2011, 3);

    const QStringList categories = sheet->CategoryPickList();
    ASSERT_EQ(categories.size(), 12) << "the first category (the owner) is left out";
    EXPECT_EQ(categories.first(), QStringLiteral("Служител"));
    EXPECT_EQ(categories.last(), QStringLiteral("Учител"));
    // The leading empty entry lets the clerk choose no department. It stands for ID 0, and the two
    // lookups below map one to the other.
    EXPECT_EQ(sheet->DepartmentPickList(),
              (QStringList{QString(), QStringLiteral("Счетоводство"), QStringLiteral("Цех")}));
    EXPECT_FALSE(rows.controlsDisabled());

    // Puts the table on its first record, so that the recNo() check after the lookups notices a
    // cursor left elsewhere.
    DataMod().tblCat.first();
    EXPECT_EQ(sheet->CategoryNameOf(2), QStringLiteral("Служител"));
    EXPECT_EQ(sheet->CategoryNameOf(999), QString());
    EXPECT_EQ(sheet->CategoryNameOf(QVariant()), QString());
    EXPECT_EQ(sheet->CategoryIdOf(QStringLiteral("Учител")), 13);
    // An unknown or empty category name falls back to 2, the ID of "Служител", so a row gets a
    // usable category. Departments fall back to 0 instead, meaning none.
    EXPECT_EQ(sheet->CategoryIdOf(QStringLiteral("Няма такава")), 2);
    EXPECT_EQ(sheet->CategoryIdOf(QString()), 2);
    EXPECT_EQ(DataMod().tblCat.recNo(), 1) << "the lookups leave the table where it was";

    EXPECT_EQ(sheet->DepartmentNameOf(cex), QStringLiteral("Цех"));
    EXPECT_EQ(sheet->DepartmentNameOf(0), QString());
    EXPECT_EQ(sheet->DepartmentIdOf(QStringLiteral("Цех")), cex);
    EXPECT_EQ(sheet->DepartmentIdOf(QString()), 0);
    EXPECT_EQ(sheet->DepartmentIdOf(QStringLiteral("Друг")), 0);
}

} // namespace
