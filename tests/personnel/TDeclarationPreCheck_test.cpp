/*
 * Tests the check that runs before a declaration is made from a payroll month. The check looks at
 * the firm's data first, then walks the rows of the sheet and stops at the first bad one, and at
 * the end asks for the attendance form if one is registered. The fixture stores a valid firm, and
 * a test adds rows that are valid except for the columns it changes, opens the sheet and then
 * calls check(). Fakes for the window, the progress form and the attendance form record what
 * happened, so the tests can prove the order of focus and message as well as the result.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <memory>
#include <utility>
#include <vector>

#include <QDate>
#include <QStringList>
#include <QVariantMap>

#include "DataSet.h"
#include "IPreCheckView.h"
#include "MonthKey.h"
#include "OperatorFixture.h"
#include "PayrollRowBuilder.h"
#include "RecordingWaitingForm.h"
#include "Regions.h"
#include "TDeclarationPreCheck.h"

namespace {

// For texts with Cyrillic letters in the source. QString::fromLatin1 would turn each of their
// UTF-8 bytes into a separate character, so it is kept for plain ASCII names.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

using Columns = std::vector<std::pair<const char *, QVariant>>;

// The window as the check sees it: a log of the calls, each focus with the number of
// messages shown before it.
class FakePreCheckView final : public IPreCheckView
{
public:
    // The sink is read when a focus call arrives, so the view keeps a reference and the sink must
    // outlive it. In the fixture the sink belongs to a base class and is therefore built first and
    // destroyed last.
    explicit FakePreCheckView(const RecordingMessageSink &sink) : m_sink(sink) {}

    void SetSuppressInfoRefresh(bool Suppress) override
    {
        // Kept as a flag besides the log, because the scroll handler of the sheet asks for the
        // current state in the middle of a walk.
        suppressed = Suppress;
        log << (Suppress ? QStringLiteral("suppress") : QStringLiteral("allow"));
    }
    void ShowExtVedomPage() override { log << QStringLiteral("page"); }
    void FocusExtVedomControl(const QString &FieldName) override
    {
        // The number tells whether the focus came before or after the warning: "control Familia
        // after 0" means that the control was focused first and the message followed.
        log << QStringLiteral("control %1 after %2").arg(FieldName).arg(m_sink.messages().size());
    }
    void FocusGridColumn(const QString &FieldName) override
    {
        log << QStringLiteral("column %1 after %2").arg(FieldName).arg(m_sink.messages().size());
    }

    bool suppressed = false;
    QStringList log;

private:
    const RecordingMessageSink &m_sink;
};

// An attendance form that records what was asked of it.
struct FormRecord {
    // The counters live outside the form because the check owns the form and destroys it before
    // the test can look.
    int created = 0;
    int shown = 0;
    // Raised by the form's destructor, so one means released once and zero means leaked or never
    // made.
    int freed = 0;
    QDate month;
};

class FakeAttendanceForm final : public IAttendanceMonthForm
{
public:
    FakeAttendanceForm(FormRecord &record, bool correct) : m_record(record), m_correct(correct) {}
    ~FakeAttendanceForm() override { ++m_record.freed; }
    bool AllCorrect() const override { return m_correct; }
    void ShowModal() override { ++m_record.shown; }

private:
    FormRecord &m_record;
    bool m_correct;
};

// A firm with BULSTAT and activity rows, and the payroll sheet of March 2011 (or of
// the month given to openSheet).
class PreCheckFixture : public OperatorFixture
{
protected:
    void SetUp() override
    {
        OperatorFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function. Without this test the
        // lines below would go on with a database that may not be ready.
        if (HasFatalFailure())
            return;
        // The region list is shared by the whole program, so TearDown empties it again and no test
        // depends on an earlier one.
        FillRegions();
        setFirm(QStringLiteral("121212120"), 7, 12);
        // The tests count messages exactly, so anything shown during the setup is dropped here.
        sink.clear();
    }
    void TearDown() override
    {
        // The sheet is a live query on the database of the base fixture and is closed before that
        // fixture is torn down.
        sheet.close();
        RegionList().clear();
        OperatorFixture::TearDown();
    }

    void setFirm(const QString &bulstat, int porN2010, int porN2011)
    {
        TFirmaInfo info;
        // The current data are loaded first so that saving changes only the BULSTAT and the two
        // activity rows.
        op().GetFirmaInfo(info);
        // A filler that satisfies the required column during the save. The wanted value replaces
        // it in the update below.
        info.Bulstat = QStringLiteral("-");
        info.porN_2010 = porN2010;
        info.porN_2011 = porN2011;
        op().SaveFirmaInfo(info);
        // The firm row keeps the BULSTAT in a required column: a blank one is written
        // past the engine.
        db().exec(QStringLiteral("update dolmVedom set Ime=? where Nomer=-1"), {bulstat});
        // The update went past the operator, which could otherwise keep answering with the filler
        // saved a moment ago.
        op().MarkFirmaStale();
    }

    // A row whose declaration data pass every check, changed by the columns.
    void storeRow(int nomer, const Columns &changes = {}, const QDate &month = QDate(2011, 3, 1))
    {
        PayrollRowBuilder row(month, nomer);
        row.egn(QStringLiteral("7501011232"))
            .ime(u("ИВАН ПЕТРОВ ИВАНОВ"))
            .set({{QStringLiteral("Familia"), u("ИВАНОВ")},
                  {QStringLiteral("Iniciali"), u("ИП")},
                  {QStringLiteral("PostCode"), 1000},
                  {QStringLiteral("LN4_IsLN4"), false},
                  {QStringLiteral("Oblast"), u("СОФИЯ-ГРАД")},
                  {QStringLiteral("Naseleno"), u("СОФИЯ")},
                  {QStringLiteral("Adres"), u("ул. Шипка № 1")},
                  {QStringLiteral("Osi_renKvaGr"), 5},
                  {QStringLiteral("Osi_renIkonD"), QStringLiteral("6201")}});
        // Applied after the defaults, so a change wins over the default of the same column. An
        // empty QVariant clears the column, which is how the tests make a field null.
        for (const auto &[name, value] : changes)
            row.set(QString::fromLatin1(name), value);
        row.store(db());
    }

    void openSheet(const QDate &month = QDate(2011, 3, 1))
    {
        // Remembered because check() passes it on. A test must therefore open the sheet before it
        // checks.
        m_month = month;
        sheet.setDatabase(db());
        // The tests rely on the rows coming in the order of Nomer, so that the row with Nomer 2 is
        // also record 2.
        sheet.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("vid <> 1 and Godina_Mesec = ?"),
                           {MonthKey(month)}, QStringLiteral("Nomer"));
        sheet.open();
        // Attached after the opening, so that the moves of open() itself are not recorded.
        sheet.onAfterScroll([this](DataSet &rows) {
            scrolls.push_back(view.suppressed && rows.controlsDisabled());
        });
    }

    // Builds a new check for each call, so nothing is carried over between cases. Without an
    // argument the creator is an empty function, which stands for no attendance form being
    // registered.
    bool check(TCreatePrisForm creator = {})
    {
        TDeclarationPreCheck preCheck(op(), view, std::move(creator));
        return preCheck.CheckBeforeDeclaration(sheet, m_month);
    }

    // A creator of fake forms: none, a correct one or an incorrect one.
    TCreatePrisForm creator(std::optional<bool> correct)
    {
        // The call is counted before the null return, so a test can tell "asked and got no form"
        // from "not asked". The condition below tests whether the optional holds a value, not the
        // value: an optional with false still makes a form, an incorrect one.
        return [this, correct](const QDate &month) -> std::unique_ptr<IAttendanceMonthForm> {
            ++form.created;
            form.month = month;
            if (!correct)
                return nullptr;
            return std::make_unique<FakeAttendanceForm>(form, *correct);
        };
    }

    RecordingWaitingFormFactory progress;
    FakePreCheckView view{sink};
    DataSet sheet;
    std::vector<bool> scrolls; // per scroll: the bar suppressed and the controls disabled
    FormRecord form;

private:
    QDate m_month;
};

struct RowCase {
    const char *name;
    Columns changes;
    const char *field;
    const char *warning;
    // Selects the expected focus. A control is focused before the warning, a grid column only
    // after it.
    bool grid = false;
};

// Found by googletest through the argument's type, so that a failing case is reported by its name
// instead of by its raw bytes.
void PrintTo(const RowCase &c, std::ostream *os)
{
    *os << c.name;
}

class PreCheckRowTable : public PreCheckFixture, public testing::WithParamInterface<RowCase> {};

// One warning shared by the cases with Latin letters in different fields.
const char *const s_cyrillic = "Използвайте само кирилица";

} // namespace

TEST_P(PreCheckRowTable, FirstFailingRowStopsWithItsWarningAndFocus)
{
    const RowCase &c = GetParam();
    // A valid row comes before the bad one, so the test also shows that the walk goes past rows
    // that pass.
    storeRow(1);
    storeRow(2, c.changes);
    // A later row failing another check does not win.
    storeRow(3, {{"Familia", QVariant()}});
    openSheet();
    // The walk must start from the first row wherever the cursor stands. This move scrolls the
    // sheet with the bar still active, so the records of it are cleared before the check.
    sheet.last();
    scrolls.clear();

    // The form offered here is a correct one, so only the bad row can cause the refusal.
    EXPECT_FALSE(check(creator(true)));

    EXPECT_EQ(sink.texts(), QStringList{u(c.warning)});
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages().front().type, TMsgDlgType::mtWarning);
    const QString focus = c.grid ? QStringLiteral("column %1 after 1").arg(QString::fromLatin1(c.field))
                                 : QStringLiteral("control %1 after 0").arg(QString::fromLatin1(c.field));
    // The page is shown for the grid columns too. The refresh is allowed again last, even though
    // the check failed.
    EXPECT_EQ(view.log, (QStringList{QStringLiteral("suppress"), QStringLiteral("page"), focus,
                                     QStringLiteral("allow")}));
    EXPECT_EQ(sheet.recNo(), 2) << "the cursor stays on the failing row";
    EXPECT_EQ(sheet.fieldByName(QStringLiteral("Nomer")).asInteger(), 2);
    EXPECT_FALSE(sheet.controlsDisabled());
    EXPECT_EQ(form.created, 0) << "the attendance form is not asked for";

    ASSERT_EQ(progress.windows().size(), 1u);
    const auto &window = *progress.windows().front();
    EXPECT_EQ(window.title, u("Проверка на данните..."));
    EXPECT_TRUE(window.shown);
    // The maximum counts the rows of the sheet, while the positions stop at one because row 2
    // failed before its step.
    EXPECT_EQ(window.max, 3);
    EXPECT_EQ(window.positions, std::vector<int>{1}) << "one step for the row that passed";
    EXPECT_FALSE(window.alive);
    // Without this the loop below would pass with nothing to look at.
    EXPECT_FALSE(scrolls.empty());
    for (bool quiet : scrolls)
        EXPECT_TRUE(quiet) << "a scroll while the bar was refreshed or the grid followed";
}

// Each case spoils one requirement of a valid row. The limits are taken just outside the range:
// 999 and 10000 for a code of four digits, 0 and 10 for a group from 1 to 9. A null post code
// reads as 0, so its warning ends in 0. "СОФИЯ" is Cyrillic but not in the region list, where
// "СОФИЯ-ГРАД" is. The generator turns the case names into parts of test names, so they may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, PreCheckRowTable,
    testing::Values(
        RowCase{"familia_blank", {{"Familia", QStringLiteral("  ")}}, "Familia", "Въведете фамилия"},
        RowCase{"familia_latin", {{"Familia", QStringLiteral("IVANOV")}}, "Familia", s_cyrillic},
        RowCase{"iniciali_one_letter", {{"Iniciali", u("И")}}, "Iniciali", "Въведете инициали (два знака)"},
        RowCase{"iniciali_empty", {{"Iniciali", QVariant()}}, "Iniciali", "Въведете инициали (два знака)"},
        RowCase{"iniciali_latin", {{"Iniciali", QStringLiteral("IP")}}, "Iniciali", s_cyrillic},
        RowCase{"post_code_three_digits", {{"PostCode", 999}}, "PostCode", "Въведете коректен пощенски код 999"},
        RowCase{"post_code_five_digits", {{"PostCode", 10000}}, "PostCode", "Въведете коректен пощенски код 10000"},
        RowCase{"post_code_empty", {{"PostCode", QVariant()}}, "PostCode", "Въведете коректен пощенски код 0"},
        RowCase{"post_code_zero", {{"PostCode", 0}}, "PostCode", "Въведете коректен пощенски код 0"},
        RowCase{"post_code_negative", {{"PostCode", -100}}, "PostCode", "Въведете коректен пощенски код -100"},
        RowCase{"foreigner_without_birth_date",
                {{"LN4_IsLN4", true}, {"LN4_Pol", true}},
                "LN4_DataRazdane",
                "Въведете дата на раждане"},
        RowCase{"foreigner_with_the_empty_date",
                {{"LN4_IsLN4", true}, {"LN4_Pol", true}, {"LN4_DataRazdane", QStringLiteral("1899-12-30")}},
                "LN4_DataRazdane",
                "Въведете дата на раждане"},
        RowCase{"foreigner_without_sex",
                {{"LN4_IsLN4", true}, {"LN4_DataRazdane", QStringLiteral("1980-05-04")}},
                "LN4_Pol",
                "Задайте пол"},
        RowCase{"oblast_blank", {{"Oblast", QStringLiteral(" ")}}, "Oblast", "Въведете област"},
        RowCase{"oblast_latin", {{"Oblast", QStringLiteral("SOFIA")}}, "Oblast", s_cyrillic},
        RowCase{"oblast_not_a_region",
                {{"Oblast", u("СОФИЯ")}},
                "Oblast",
                "Невалидна област. Задайте област от номенклатурата."},
        RowCase{"naseleno_empty", {{"Naseleno", QVariant()}}, "Naseleno", "Въведете населено място"},
        RowCase{"naseleno_latin", {{"Naseleno", QStringLiteral("Sofia")}}, "Naseleno", s_cyrillic},
        RowCase{"adres_blank", {{"Adres", QStringLiteral("   ")}}, "Adres", "Въведете адрес"},
        RowCase{"qualification_group_zero",
                {{"Osi_renKvaGr", 0}},
                "Osi_renKvaGr",
                "Задайте код на квал.група от 1 до 9",
                true},
        RowCase{"qualification_group_ten",
                {{"Osi_renKvaGr", 10}},
                "Osi_renKvaGr",
                "Задайте код на квал.група от 1 до 9",
                true},
        RowCase{"activity_code_zero",
                {{"Osi_renIkonD", QStringLiteral("0")}},
                "Osi_renIkonD",
                "Задайте валиден код на икон. дейност. Трябва да е 4 знака.",
                true},
        RowCase{"activity_code_three_characters",
                {{"Osi_renIkonD", QStringLiteral("620")}},
                "Osi_renIkonD",
                "Задайте валиден код на икон. дейност. Трябва да е 4 знака.",
                true},
        RowCase{"activity_code_empty",
                {{"Osi_renIkonD", QVariant()}},
                "Osi_renIkonD",
                "Задайте валиден код на икон. дейност. Трябва да е 4 знака.",
                true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PreCheckFixture, PassingRowsReturnTheCursorAndAskForTheAttendanceForm)
{
    storeRow(1);
    // A foreigner with both fields; a region in lower case; an activity code with blanks.
    storeRow(2, {{"LN4_IsLN4", true},
                 {"LN4_DataRazdane", QStringLiteral("1980-05-04")},
                 {"LN4_Pol", false},
                 {"Oblast", u("смолян")},
                 {"Osi_renIkonD", QStringLiteral(" 6201 ")}});
    // Not a foreigner: the birth date and the sex are not asked for.
    storeRow(3, {{"LN4_IsLN4", QVariant()}, {"LN4_Pol", QVariant()}});
    openSheet();
    // A row in the middle, because a cursor left on the first or the last row by the walk would
    // then be noticed.
    sheet.moveTo(2);

    // Row 2 has false as its sex and passes: false is a given value, and only a column without one
    // is refused.
    EXPECT_TRUE(check(creator(true)));
    EXPECT_TRUE(sink.messages().empty());
    EXPECT_EQ(view.log, (QStringList{QStringLiteral("suppress"), QStringLiteral("allow")}));
    EXPECT_EQ(sheet.recNo(), 2);
    ASSERT_EQ(progress.windows().size(), 1u);
    EXPECT_EQ(progress.windows().front()->positions, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(form.created, 1);
    EXPECT_EQ(form.month, QDate(2011, 3, 1));
    // A correct form is created, asked and released without being shown to the user.
    EXPECT_EQ(form.shown, 0);
    EXPECT_EQ(form.freed, 1);
}

TEST_F(PreCheckFixture, BeforeTwoThousandThreeTheGridColumnsAreNotChecked)
{
    // Both grid columns are bad, yet December 2002 passes. The same group 0 is refused one month
    // later, which fixes the limit at January 2003.
    storeRow(1, {{"Osi_renKvaGr", 0}, {"Osi_renIkonD", QVariant()}}, QDate(2002, 12, 1));
    openSheet(QDate(2002, 12, 1));
    EXPECT_TRUE(check());
    EXPECT_TRUE(sink.messages().empty());

    // Closed before openSheet() sets another query on the same dataset.
    sheet.close();
    storeRow(1, {{"Osi_renKvaGr", 0}}, QDate(2003, 1, 1));
    openSheet(QDate(2003, 1, 1));
    EXPECT_FALSE(check());
    EXPECT_EQ(sink.texts(), QStringList{u("Задайте код на квал.група от 1 до 9")});
}

TEST_F(PreCheckFixture, FirmWithoutBulstatOrActivityRowIsRefusedBeforeTheWalk)
{
    // This row would fail for its missing surname, so getting a firm warning instead proves that
    // the firm is checked first.
    storeRow(1, {{"Familia", QVariant()}});
    openSheet();
    const struct {
        const char *name;
        const char *bulstat;
        int porN2010;
        int porN2011;
        const char *warning;
    } cases[] = {
        {"no_bulstat", "", 7, 12,
         "Не сте задали булстат на фирмата\n\r\n\rМожете да го направите от \"Настройки -> Данни за фирмата\""},
        {"blank_bulstat", "   ", 7, 12,
         "Не сте задали булстат на фирмата\n\r\n\rМожете да го направите от \"Настройки -> Данни за фирмата\""},
        {"no_activity_row_of_the_year", "121212120", 7, 0,
         "Не сте задали \"Пореден номер на осн.икон.дейност на осигурителя\"\n\r\n\rМожете да го направите от "
         "\"Настройки -> Данни за фирмата\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The firm changes while the sheet stays open, so each check has to read the firm's data
        // again.
        setFirm(QString::fromLatin1(c.bulstat), c.porN2010, c.porN2011);
        sink.clear();
        // The log and the sink are shared by all cases and must be empty before each exact
        // comparison.
        view.log.clear();
        EXPECT_FALSE(check(creator(true)));
        EXPECT_EQ(sink.texts(), QStringList{u(c.warning)});
        EXPECT_EQ(view.log, (QStringList{QStringLiteral("suppress"), QStringLiteral("allow")}));
        EXPECT_TRUE(progress.windows().empty()) << "the rows are not walked";
        EXPECT_EQ(form.created, 0);
    }
    // The activity row of the year counts: 2010 takes porN_2010.
    sheet.close();
    // The last case left the firm with 7 for 2010 and 0 for 2011. June 2010 passes with the very
    // data that March 2011 was refused for.
    storeRow(1, {}, QDate(2010, 6, 1));
    openSheet(QDate(2010, 6, 1));
    sink.clear();
    EXPECT_TRUE(check());
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(PreCheckFixture, AttendanceFormDecidesAfterTheRows)
{
    storeRow(1);
    openSheet();
    const QString info =
        u("Присъствената форма за месеца не е попълнена коректно \r\n\r\nМоля коригирайте я преди да се генерира "
          "декларация 1");
    const struct {
        const char *name;
        bool registered;
        std::optional<bool> form; // none, correct, not correct
        bool result;
        int shown;
        QStringList infos;
    } cases[] = {
        {"none_registered", false, std::nullopt, true, 0, {}},
        {"no_form", true, std::nullopt, false, 0, {}},
        {"correct_form", true, true, true, 0, {}},
        {"form_not_correct", true, false, false, 1, {info}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new record for each case, since the counters would otherwise add up over the loop.
        form = FormRecord();
        sink.clear();
        // An empty creator lets the check pass, but a creator that returns no form makes it fail,
        // and without any message.
        EXPECT_EQ(check(c.registered ? creator(c.form) : TCreatePrisForm()), c.result);
        EXPECT_EQ(form.created, c.registered ? 1 : 0);
        EXPECT_EQ(form.shown, c.shown);
        // The optional is tested for having a value, so the incorrect form also counts as one to
        // be released.
        EXPECT_EQ(form.freed, c.form ? 1 : 0);
        EXPECT_EQ(sink.texts(), c.infos);
        for (const auto &message : sink.messages())
            EXPECT_EQ(message.type, TMsgDlgType::mtInformation);
    }
}

TEST_F(PreCheckFixture, EmptySheetPassesWithoutTheAttendanceForm)
{
    openSheet();
    // An incorrect form is offered on purpose: had the check asked for it, the result would be
    // false.
    EXPECT_TRUE(check(creator(false)));
    EXPECT_EQ(form.created, 0);
    EXPECT_TRUE(sink.messages().empty());
    // The progress window is made even when there is nothing to walk, with a maximum of zero.
    ASSERT_EQ(progress.windows().size(), 1u);
    EXPECT_EQ(progress.windows().front()->max, 0);
}
