#include <QDate>

#include <gtest/gtest.h>

#include "DataSet.h"
#include "EMonthLockedAbort.h"
#include "VedomSheetFixture.h"

namespace {

using Kind = RecordingMessageSink::Kind;

class VedomSheetTest : public VedomSheetFixture
{
};

// ---- The checks before a row is stored ----

struct CheckCase {
    const char *name;
    QVariantMap columns;  // typed over a valid employee
    const char *logClass; // the class name in "error.log"
    QString message;
    const char *field; // the column the cursor goes to
};

class VedomSheetCheck : public VedomSheetFixture, public testing::WithParamInterface<CheckCase>
{
};

TEST_P(VedomSheetCheck, RefusesWithItsMessageOnItsFieldStoringNothing)
{
    const CheckCase &c = GetParam();
    // The month's highest employee number is 7; an owner's 12 does not count.
    storeRow(march, 7);
    storeRow(march, 12, vals({{"Vid", 1}, {"IsSobst", 1}, {"EGN", QStringLiteral("6001011234")}}));
    sheet->OpenMonth(2011, 3);
    const int before = vedomRows();

    typeNewRow(validEmployee());
    typeInto(c.columns);

    EXPECT_FALSE(sheet->PostRow());

    EXPECT_EQ(rows.state(), TDataSetState::Insert) << "the row stays in edit";
    EXPECT_EQ(vedomRows(), before) << "nothing stored";
    EXPECT_EQ(host.focused, QStringList{QString::fromLatin1(c.field)});
    EXPECT_EQ(sheet->FailedField(), QString::fromLatin1(c.field));
    EXPECT_EQ(errorLogEntries(), QStringList{QStringLiteral("(%1) ").arg(QLatin1String(c.logClass)) + c.message});
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].kind, Kind::Exception);
    EXPECT_EQ(sink.messages()[0].text, c.message);
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("OsnZap")).isNull()) << "not computed";
}

INSTANTIATE_TEST_SUITE_P(
    Table, VedomSheetCheck,
    testing::Values(
        CheckCase{"number_suggests_highest_plus_two", vals({{"nomer", 0}}), "EDolmException",
                  QStringLiteral("Въведете номер!\n\r\n\rПредлагам №9"), "nomer"},
        CheckCase{"egn_empty", vals({{"EGN", QString()}}), "EDolmException", QStringLiteral("Въведете ЕГН/ЛНЧ!"),
                  "EGN"},
        CheckCase{"name_blank", vals({{"ime", QStringLiteral("   ")}}), "EDolmException",
                  QStringLiteral("Въведете име!"), "ime"},
        CheckCase{"days_worked_above_working_days", vals({{"OtrDni", 24}}), "EDolmException",
                  QStringLiteral("Въведете брой отработени дни, който е по-малък\n\rили равен на броя работни дни "
                                 "в месеца"),
                  "OtrDni"},
        CheckCase{"service_days_above_working_days", vals({{"OtrDni", 20}, {"BrDniStaz", 24}}), "EDolmException",
                  QStringLiteral("Въведете брой дни зачетени за тр.стаж, който е по-малък\n\rили равен на броя "
                                 "работни дни в месеца"),
                  "BrDniStaz"},
        CheckCase{"hours_above_service_hours", vals({{"OtrDni", 10}, {"BrDniStaz", 9}}), "EDolmException",
                  QStringLiteral("Броят отработени часове трябва да е по-малък от броят\n\rчасове зачетени за "
                                 "трудов стаж"),
                  "OtrDni"},
        CheckCase{"art114_above_40_hours", vals({{"Chlen114", true}, {"OtrDni", 6}, {"BrDniStaz", 6}}), "Exception",
                  QStringLiteral("Въведете брой на отработените часове по-малък или равен на 40"), "OtrDni"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(VedomSheetTest, CheckBoundariesPass)
{
    const struct {
        const char *name;
        QVariantMap columns;
    } cases[] = {
        {"days_equal_to_working_days", vals({{"OtrDni", 23}})},
        {"art114_exactly_40_hours", vals({{"Chlen114", true}, {"OtrDni", 5}, {"BrDniStaz", 5}})},
        {"hours_equal_to_service_hours", vals({{"OtrDni", 10}, {"BrDniStaz", 10}})},
    };
    sheet->OpenMonth(2011, 3);
    int nomer = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        typeNewRow(validEmployee());
        typeInto(c.columns);
        typeInto(vals({{"nomer", ++nomer}}));
        EXPECT_TRUE(sheet->PostRow());
        EXPECT_EQ(rows.state(), TDataSetState::Browse);
    }
    EXPECT_EQ(vedomRows(), 3);
    EXPECT_TRUE(errorLogEntries().isEmpty());
    EXPECT_TRUE(host.focused.isEmpty());
}

TEST_F(VedomSheetTest, Art114Before2009ClearsServiceDaysBeforeItsCheck)
{
    addWeekdayMonth(2008, 3);
    host.year = 2008;
    sheet->OpenMonth(2008, 3);
    typeNewRow(validEmployee());
    typeInto(vals({{"Chlen114", true}, {"OtrDni", 6}, {"BrDniStaz", 6}}));

    EXPECT_FALSE(sheet->PostRow());

    EXPECT_EQ(rows.fieldByName(QStringLiteral("BrDniStaz")).asInteger(), 0);
    EXPECT_EQ(sink.texts(Kind::Exception),
              QStringList{QStringLiteral("Въведете брой на отработените часове по-малък или равен на 40")});
}

TEST_F(VedomSheetTest, FirstRowOfAnEmptySheetGetsNumberOne)
{
    sheet->OpenMonth(2011, 3);
    typeNewRow(validEmployee());
    typeInto(vals({{"nomer", 0}}));

    ASSERT_TRUE(sheet->PostRow());
    EXPECT_EQ(rows.fieldByName(QStringLiteral("nomer")).asInteger(), 1);
}

// ---- The locked month and the repeated number ----

TEST_F(VedomSheetTest, LockedMonthWarnsOnceAndCancelsTheChange)
{
    const int id = storeRow(march, 3);
    sheet->OpenMonth(2011, 3);
    host.locked = true;
    typeInto(vals({{"ime", QStringLiteral("Друго Име")}, {"OtrDni", 99}}));

    EXPECT_FALSE(sheet->PostRow());

    EXPECT_EQ(sink.texts(), QStringList{s_lockWarning});
    EXPECT_EQ(sink.messages().size(), 1u) << "no second message";
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("ime")).asString(), QStringLiteral("Мария Иванова Петрова"));
    EXPECT_EQ(stored(id, QStringLiteral("ime")).toString(), QStringLiteral("Мария Иванова Петрова"));
    EXPECT_TRUE(errorLogEntries().isEmpty());
    EXPECT_TRUE(host.focused.isEmpty());
}

TEST_F(VedomSheetTest, LockedMonthDropsANewRow)
{
    sheet->OpenMonth(2011, 3);
    host.locked = true;
    typeNewRow(validEmployee());

    EXPECT_FALSE(sheet->PostRow());

    EXPECT_EQ(sink.texts(), QStringList{s_lockWarning});
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_EQ(vedomRows(), 0);
}

TEST_F(VedomSheetTest, LockRefusalIsASilentCancellationOutsideThePostWrapper)
{
    sheet->OpenMonth(2011, 3);
    host.locked = true;
    typeNewRow(validEmployee());
    EXPECT_THROW(rows.post(), EMonthLockedAbort);
    EXPECT_THROW(rows.post(), EAbort);
}

TEST_F(VedomSheetTest, RepeatedNumberWarnsAndKeepsTheRowInEdit)
{
    storeRow(march, 7);
    sheet->OpenMonth(2011, 3);
    typeNewRow(validEmployee());
    typeInto(vals({{"nomer", 7}}));

    EXPECT_FALSE(sheet->PostRow());

    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Въведеният номер се повтаря. Въведете друг.")});
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].kind, Kind::Box);
    EXPECT_EQ(sink.messages()[0].type, TMsgDlgType::mtWarning);
    EXPECT_EQ(host.focused, QStringList{QStringLiteral("nomer")});
    EXPECT_EQ(rows.state(), TDataSetState::Insert);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("EGN")).asString(), QString::fromLatin1(s_egn));
    EXPECT_EQ(vedomRows(), 1);
    EXPECT_TRUE(errorLogEntries().isEmpty());

    // Another number then goes through.
    typeInto(vals({{"nomer", 8}}));
    EXPECT_TRUE(sheet->PostRow());
    EXPECT_EQ(vedomRows(), 2);
}

// ---- What posting runs ----

TEST_F(VedomSheetTest, PostedRowIsStoredComputed)
{
    sheet->OpenMonth(2011, 3);
    typeNewRow(validEmployee());

    ASSERT_TRUE(sheet->PostRow());

    const int id = rows.fieldByName(QStringLiteral("ID")).asInteger();
    ASSERT_GT(id, 0);
    EXPECT_DOUBLE_EQ(stored(id, QStringLiteral("OsnZap")).toDouble(), 1000.0);
    EXPECT_DOUBLE_EQ(stored(id, QStringLiteral("Vsitschko")).toDouble(), 1000.0);
    const double net = stored(id, QStringLiteral("ChistaSuma")).toDouble();
    EXPECT_GT(net, 0);
    EXPECT_LT(net, 1000.0);
    EXPECT_GT(stored(id, QStringLiteral("DOD")).toDouble(), 0) << "income tax computed";
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(VedomSheetTest, ComputationWarnsOnlyWhenNoCarryOverRuns)
{
    const QString lowWage = QStringLiteral("Заплатата на Иван Петров Иванов е по-малка от минималната работна "
                                           "заплата за месеца");
    sheet->OpenMonth(2011, 3);
    typeNewRow(validEmployee());
    typeInto(vals({{"Vuznagr", 100}}));
    ASSERT_TRUE(sheet->PostRow());
    EXPECT_EQ(sink.texts(), QStringList{lowWage});

    sink.clear();
    host.carryOver = true;
    host.locked = true; // the carry-over writes also into a locked month
    typeNewRow(validEmployee());
    typeInto(vals({{"Vuznagr", 100}, {"EGN", QStringLiteral("8002024567")}, {"nomer", 2}}));
    rows.post(); // the carry-over posts through the dataset itself

    EXPECT_TRUE(sink.messages().empty());
    EXPECT_EQ(vedomRows(), 2);
    EXPECT_GT(rows.fieldByName(QStringLiteral("ChistaSuma")).asFloat(), 0);
}

TEST_F(VedomSheetTest, OwnerRowIsNeitherCheckedNorComputed)
{
    sheet->OpenMonth(2011, 3);
    typeNewRow(validEmployee());
    typeInto(vals({{"Vid", 1}, {"OtrDni", 99}, {"IsSobst", 1}}));

    EXPECT_TRUE(sheet->PostRow());

    EXPECT_EQ(vedomRows(), 1);
    EXPECT_TRUE(scalar(QStringLiteral("select OsnZap from dolmVedom")).isNull());
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(VedomSheetTest, CategoryCorrectionsComeBeforeTheChecks)
{
    const struct {
        const char *name;
        QVariantMap columns;
        bool falit;
        bool chlen114;
    } cases[] = {
        // A job from social assistance (category flag 16) owes no guarantee fund.
        {"employment_programme", vals({{"Vid", 11}}), false, false},
        // Compensation under art. 222 ends art. 114 too, so its 40-hour check passes.
        {"art222_compensation",
         vals({{"Obez_ch222", 500}, {"Chlen114", true}, {"OtrDni", 10}, {"BrDniStaz", 10}}), false, false},
        {"plain_employee", vals({}), true, false},
    };
    sheet->OpenMonth(2011, 3);
    int nomer = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        typeNewRow(validEmployee());
        typeInto(c.columns);
        typeInto(vals({{"nomer", ++nomer}}));
        ASSERT_TRUE(rows.fieldByName(QStringLiteral("Falit_VnasqLi")).asBoolean());
        ASSERT_TRUE(sheet->PostRow()) << sink.texts().join(QLatin1Char('|')).toStdString();
        const int id = rows.fieldByName(QStringLiteral("ID")).asInteger();
        EXPECT_EQ(stored(id, QStringLiteral("Falit_VnasqLi")).toBool(), c.falit);
        EXPECT_EQ(stored(id, QStringLiteral("Chlen114")).toBool(), c.chlen114);
    }
}

TEST_F(VedomSheetTest, LockComesFirst)
{
    sheet->OpenMonth(2011, 3);
    host.locked = true;
    typeNewRow(vals({{"ime", QString()}, {"EGN", QString()}}));

    EXPECT_FALSE(sheet->PostRow());

    EXPECT_EQ(sink.texts(), QStringList{s_lockWarning});
    EXPECT_TRUE(host.focused.isEmpty());
}

// ---- New rows and the shown month ----

TEST_F(VedomSheetTest, NewRowDefaults)
{
    storeRow(march, 7);
    storeRow(march, 30, vals({{"Vid", 1}, {"IsSobst", 1}, {"EGN", QStringLiteral("6001011234")}}));
    sheet->OpenMonth(2011, 3);
    host.brDni = 21;

    rows.append();

    EXPECT_EQ(rows.fieldByName(QStringLiteral("Godina_Mesec")).asDate(), march);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Vid")).asInteger(), 2);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("ImaDetski")).value(), QVariant(false));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("BrDniStaz")).asInteger(), 21);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Falit_VnasqLi")).value(), QVariant(true));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("IsCustomBegDate")).value(), QVariant(false));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("nomer")).asInteger(), 8);
}

TEST_F(VedomSheetTest, SheetReadsOnlyTheShownMonthsEmployees)
{
    storeRow(QDate(2011, 2, 1), 1);
    storeRow(march, 2);
    storeRow(march, 1, vals({{"EGN", QStringLiteral("7001011234")}}));
    storeRow(march, 3, vals({{"Vid", 1}, {"IsSobst", 1}}));
    storeRow(QDate(2011, 4, 1), 1);
    storeRow(QDate(2011, 3, 2), 9); // a day other than the first is no month key

    sheet->OpenMonth(2011, 3);

    ASSERT_EQ(rows.recordCount(), 2);
    QList<int> numbers;
    for (rows.first(); !rows.eof(); rows.next()) {
        EXPECT_EQ(rows.fieldByName(QStringLiteral("Godina_Mesec")).asDate(), march);
        numbers << rows.fieldByName(QStringLiteral("nomer")).asInteger();
    }
    EXPECT_EQ(numbers, (QList<int>{1, 2})) << "in number order";

    sheet->OpenMonth(2011, 2);
    EXPECT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(sheet->CountMonthRows(march), 3);
    EXPECT_EQ(sheet->CountOwnerRows(march), 1);
    EXPECT_EQ(sheet->CountMonthRows(QDate(2011, 5, 1)), 0);
}

// ---- The threshold follows the activity code and qualification group ----

TEST_F(VedomSheetTest, ActivityCodeOrGroupChangeSetsTheThreshold)
{
    const double threshold = MinOsigDohodByNKID(2011, 1, QStringLiteral("05"));
    ASSERT_GT(threshold, 0);
    storeRow(march, 1, vals({{"MinOblDohod", 1.0}}));
    sheet->OpenMonth(2011, 3);

    rows.fieldByName(QStringLiteral("Osi_renIkonD")).setAsString(QStringLiteral("05"));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("MinOblDohod")).asFloat(), 1.0) << "group 0 has no threshold";
    rows.fieldByName(QStringLiteral("Osi_renKvaGr")).setAsInteger(1);

    EXPECT_EQ(rows.state(), TDataSetState::Edit);
    EXPECT_DOUBLE_EQ(rows.fieldByName(QStringLiteral("MinOblDohod")).asFloat(), threshold);

    // Reading other rows does not run it.
    rows.cancel();
    sheet->OpenMonth(2011, 3);
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("MinOblDohod")).asFloat(), 1.0);
}

TEST_F(VedomSheetTest, DatasetOutlivingTheSheetPostsWithoutItsRules)
{
    sheet->OpenMonth(2011, 3);
    sheet.reset();
    host.locked = true;

    rows.append();
    typeInto(vals({{"godina_mesec", march}, {"nomer", 4}, {"ime", QStringLiteral("Без правила")}, {"Vid", 2},
                   {"EGN", QString::fromLatin1(s_egn)}, {"Osi_renIkonD", QStringLiteral("05")},
                   {"Osi_renKvaGr", 1}}));
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("BrDniStaz")).isNull()) << "no new-row defaults";
    rows.post();

    EXPECT_EQ(vedomRows(), 1);
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("MinOblDohod")).isNull()) << "no threshold hook";
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("OsnZap")).isNull()) << "not computed";
    EXPECT_TRUE(sink.messages().empty()) << "no lock check";
}

// ---- Settling a pending edit ----

TEST_F(VedomSheetTest, SettlePendingAsksAndActs)
{
    const QString question = QStringLiteral("Желаете ли да запаметите последните промени?");
    const int id = storeRow(march, 1);
    sheet->OpenMonth(2011, 3);

    // No: the change is dropped.
    typeInto(vals({{"OtrDni", 5}}));
    sink.answer(mrNo);
    EXPECT_TRUE(sheet->SettlePending(question, false, true));
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_TRUE(stored(id, QStringLiteral("OtrDni")).isNull());

    // Cancel: everything stays.
    typeInto(vals({{"OtrDni", 5}}));
    sink.answer(mrCancel);
    EXPECT_FALSE(sheet->SettlePending(question, true, true));
    EXPECT_EQ(rows.state(), TDataSetState::Edit);

    // Yes: posted.
    sink.answer(mrYes);
    EXPECT_TRUE(sheet->SettlePending(question, true, true));
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_EQ(stored(id, QStringLiteral("OtrDni")).toInt(), 5);

    // Yes with a refused check: the caller stops, the row stays in edit.
    typeInto(vals({{"OtrDni", 30}}));
    sink.answer(mrYes);
    EXPECT_FALSE(sheet->SettlePending(question, false, true));
    EXPECT_EQ(rows.state(), TDataSetState::Edit);

    EXPECT_EQ(sink.unansweredQuestions(), 0);
    QStringList asked;
    for (const auto &m : sink.messages())
        if (m.kind == Kind::Dialog)
            asked << m.text;
    EXPECT_EQ(asked, QStringList(4, question));
}

TEST_F(VedomSheetTest, SettlePendingDropsWithoutAQuestion)
{
    sheet->OpenMonth(2011, 3);
    // A new row without an EGN.
    typeNewRow(vals({{"ime", QStringLiteral("Някой")}}));
    EXPECT_TRUE(sheet->SettlePending(QStringLiteral("?"), true, true));
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    // A new row when inserts are not asked about.
    typeNewRow(validEmployee());
    EXPECT_TRUE(sheet->SettlePending(QStringLiteral("?"), true, false));
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_TRUE(sink.messages().empty());
    EXPECT_EQ(vedomRows(), 0);
}

} // namespace
