/*
 * Runs the editing of a month's payroll rows in a grid: it opens the live query, fills new rows,
 * checks and computes a row before it is stored, and handles deletion, sick pay and tick columns.
 * The work hangs on the dataset's events, so a post from elsewhere passes the same checks as one
 * through PostRow. A refused check leaves its column in m_failedField and throws; PostRow catches
 * that, moves the focus and shows the message. Row data lives in the dataset, while month, lock
 * state, database and engine are asked from the host at the time of use.
 */
#include "TVedomSheet.h"

#include <exception>
#include <optional>

#include "DataSet.h"
#include "EDatabaseError.h"
#include "EDolmException.h"
#include "EMonthLockedAbort.h"
#include "ErrorLog.h"
#include "IObezEditDialog.h"
#include "IVedomSheetHost.h"
#include "InsurableThresholds.h"
#include "InternalObezTable.h"
#include "MonthKey.h"
#include "NextNomer.h"
#include "QdMessages.h"
#include "ScopedDisableControls.h"
#include "TAutoGenInfo.h"
#include "TCatInfo.h"
#include "TDataMod.h"
#include "TDolmOperator.h"
#include "TIniFile.h"
#include "TMesecInfo.h"
#include "TObez.h"
#include "Transaction.h"

namespace {

const QString s_nomer = QStringLiteral("nomer");
const QString s_egn = QStringLiteral("EGN");
const QString s_ime = QStringLiteral("ime");
const QString s_otrDni = QStringLiteral("OtrDni");
const QString s_brDniStaz = QStringLiteral("BrDniStaz");
const QString s_chasa = QStringLiteral("Chasa");
const QString s_chlen114 = QStringLiteral("Chlen114");
const QString s_falit = QStringLiteral("Falit_VnasqLi");
const QString s_vid = QStringLiteral("Vid");
const QString s_obezCh222 = QStringLiteral("Obez_ch222");

QString text(const DataSet &row, const QString &field)
{
    return row.fieldByName(field).asString();
}

// The value of a field of the first row of a table whose key field equals the key,
// read with the table's cursor put back where it was; nullopt when no row has it.
std::optional<QVariant> lookup(DataSet &table, const QString &keyField, const QVariant &key,
                               const QString &resultField)
{
    // A closed or empty table counts as "not found", so the callers fall back to their default
    // instead of touching a cursor that has no row.
    if (!table.active() || table.isEmpty())
        return std::nullopt;
    // The table belongs to the caller and may be in use elsewhere, so its position is noted before
    // locate moves it. A position of 0 or less is no row to return to.
    const int at = table.recNo();
    std::optional<QVariant> result;
    if (table.locate({keyField}, {key}))
        result = table.fieldByName(resultField).value();
    if (at > 0 && table.recNo() != at)
        table.moveTo(at);
    return result;
}

// Closing and opening again makes the list come from the database given now, with rows added since
// the last open.
void reopen(DataSet &table, const FolderDb &db)
{
    table.close();
    table.setDatabase(db);
    table.open();
}

} // namespace

TVedomSheet::TVedomSheet(DataSet &qryVedom, IVedomSheetHost &host, DataSet &categories, DataSet &departments)
    : m_rows(qryVedom)
    , m_host(host)
    , m_categories(categories)
    , m_departments(departments)
    , m_alive(std::make_shared<bool>(true))
{
    // The dataset is held by reference and can outlive this object, while its handlers capture the
    // raw this. The weak pointer is tested before this is used, so a handler called after
    // destruction does nothing.
    const std::weak_ptr<bool> alive = m_alive;
    m_rows.onNewRecord([this, alive](DataSet &row) {
        if (!alive.expired())
            newRecord(row);
    });
    m_rows.onBeforePost([this, alive](DataSet &row) {
        if (!alive.expired())
            beforePost(row);
    });
    m_rows.onAfterOpen([this, alive](DataSet &row) {
        if (!alive.expired())
            installFieldHooks(row);
    });
    // A dataset that is already open has had its after-open event before the handler was set, so
    // the field hooks are installed directly.
    if (m_rows.active())
        installFieldHooks(m_rows);
}

// Destroying m_alive expires the weak pointers held by the handlers. No copy of the shared pointer
// may be kept elsewhere, or the handlers would go on calling a dead object.
TVedomSheet::~TVedomSheet() = default;

QDate TVedomSheet::monthDate() const
{
    // A year and month that form no date give the null date.
    const QDate date(m_host.Year(), m_host.Month(), 1);
    return date.isValid() ? date : QDate();
}

void TVedomSheet::OpenMonth(int year, int month)
{
    m_rows.close();
    m_rows.setDatabase(m_host.Db());
    // Rows with vid 1, the owners' rows, are kept out of the sheet; CountMonthRows does count
    // them.
    m_rows.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("vid <> ? and Godina_mesec = ?"),
                        {1, MonthKey(year, month)}, QStringLiteral("nomer"));
    m_rows.open();
}

// ---- Events of the dataset ----

void TVedomSheet::newRecord(DataSet &row)
{
    row.fieldByName(QStringLiteral("Godina_Mesec")).setAsDate(monthDate());
    // Category 2 is also what CategoryIdOf returns for an empty or unknown name; keep the two in
    // step.
    row.fieldByName(s_vid).setAsInteger(2);
    row.fieldByName(QStringLiteral("ImaDetski")).setAsBoolean(false);
    row.fieldByName(s_brDniStaz).setAsInteger(m_host.BrDni());
    row.fieldByName(s_falit).setAsBoolean(true);
    row.fieldByName(QStringLiteral("IsCustomBegDate")).setAsBoolean(false);
    // A number already present in the new row is kept; 0 stands for "not numbered yet".
    if (row.fieldByName(s_nomer).asInteger() == 0)
        row.fieldByName(s_nomer).setAsInteger(NextNomer(m_host.Db(), m_host.Year(), m_host.Month(), false));
}

void TVedomSheet::beforePost(DataSet &row)
{
    // A post from within the computation below (a benefit record mirroring into the
    // row) stores what the computation made; the checks ran already.
    if (m_beforePostDepth > 0)
        return;
    // The destructor lowers the counter on an exception too. Without that, one refused row would
    // leave the depth above 0 and later posts would skip the lock test, the checks and the
    // computation.
    struct Depth {
        int &depth;
        explicit Depth(int &d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(m_beforePostDepth);

    m_failedField.clear();
    // The lock is tested before the exit for vid 1, so a locked month refuses owners' rows as
    // well.
    if (m_host.IsEditLocked())
        throw EMonthLockedAbort();
    // An owner's row is stored as it stands, without the checks and the computation below.
    if (row.fieldByName(s_vid).asInteger() == 1)
        return;

    TDolmOperator &op = m_host.Engine();
    TMesecInfo mesec;
    op.GetMesecInfo(m_host.Year(), m_host.Month(), mesec);
    TCatInfo cat;
    op.GetCatInfo(row.fieldByName(s_vid).asInteger(), cat);
    // A compensation under art. 222 rules out both ticks, and an employment programme rules out
    // Falit_VnasqLi. They are cleared before checkRow and CalcVedomRow because both steps work on
    // the row as it is then; with Chlen114 cleared, for instance, the 40-hour limit no longer
    // applies.
    const bool art222 = row.fieldByName(s_obezCh222).asFloat() != 0;
    if ((cat.Flags & TCatInfo::EmploymentProgramme) != 0 || art222)
        row.fieldByName(s_falit).setAsBoolean(false);
    if (art222)
        row.fieldByName(s_chlen114).setAsBoolean(false);
    // The first row of an empty sheet gets number 1 here; checkRow would otherwise refuse it for
    // having none.
    if (m_rows.recordCount() == 0 && row.fieldByName(s_nomer).asInteger() == 0)
        row.fieldByName(s_nomer).setAsInteger(1);

    // The checks come first, so the engine does not compute a row that they refuse.
    checkRow(row, mesec.BrDni);

    op.CalcVedomRow(row, m_host.CarryOverRunning());
}

// Does not return. The field is noted before the throw because PostRow reads it once the exception
// has arrived.
void TVedomSheet::fail(const QString &field, const QString &message)
{
    m_failedField = field;
    throw EDolmException(message);
}

// Stops at the first rule broken, so the order of the tests decides which message the user sees
// and which column gets the focus. It can also change the row: see the art. 114 branch.
void TVedomSheet::checkRow(DataSet &row, int workDays)
{
    if (row.fieldByName(s_nomer).asInteger() == 0)
        fail(s_nomer, QStringLiteral("Въведете номер!\n\r\n\rПредлагам №")
                          + QString::number(NextNomer(m_host.Db(), m_host.Year(), m_host.Month(), false) + 1));
    if (text(row, s_egn).isEmpty())
        fail(s_egn, QStringLiteral("Въведете ЕГН/ЛНЧ!"));
    if (text(row, s_ime).trimmed().isEmpty())
        fail(s_ime, QStringLiteral("Въведете име!"));
    const double otrDni = row.fieldByName(s_otrDni).asFloat();
    const double chasa = row.fieldByName(s_chasa).asFloat();
    if (otrDni > workDays)
        fail(s_otrDni, QStringLiteral("Въведете брой отработени дни, който е по-малък\n\r"
                                      "или равен на броя работни дни в месеца"));
    const double brDniStaz = row.fieldByName(s_brDniStaz).asFloat();
    if (brDniStaz > workDays)
        fail(s_brDniStaz, QStringLiteral("Въведете брой дни зачетени за тр.стаж, който е по-малък\n\r"
                                         "или равен на броя работни дни в месеца"));
    // Compares hours, counting a day of service as 8. With 10 days of service the limit is 80: 10
    // days of 8 hours pass, 10 days of 9 hours make 90 and are refused. With 0 days of service the
    // test is skipped.
    if (brDniStaz > 0 && otrDni * chasa > brDniStaz * 8)
        fail(s_otrDni, QStringLiteral("Броят отработени часове трябва да е по-малък от броят\n\r"
                                      "часове зачетени за трудов стаж"));
    if (row.fieldByName(s_chlen114).asBoolean()) {
        // Before 2009 a row under art. 114 is stored with no days of service. This comes after the
        // tests above, which have used the value as entered.
        if (m_host.Year() < 2009)
            row.fieldByName(s_brDniStaz).setAsInteger(0);
        // 5 days of 8 hours make 40 and pass, 6 days make 48 and are refused. The field is set by
        // hand because fail() throws a different exception type.
        if (otrDni * chasa > 40) {
            m_failedField = s_otrDni;
            throw EQdException(QStringLiteral("Въведете брой на отработените часове по-малък или равен на 40"));
        }
    }
}

void TVedomSheet::installFieldHooks(DataSet &rows)
{
    const std::weak_ptr<bool> alive = m_alive;
    for (const QString &name : {QStringLiteral("Osi_renIkonD"), QStringLiteral("Osi_renKvaGr")}) {
        // A column that the open dataset lacks is skipped without an error.
        if (DataField *field = rows.findField(name)) {
            field->setOnChange([this, alive](DataField &) {
                if (!alive.expired())
                    thresholdChanged();
            });
        }
    }
}

// Brings MinOblDohod in line with the activity code and qualification group after either of them
// changes.
void TVedomSheet::thresholdChanged()
{
    // A change raised while this method is running returns at once, which prevents recursion
    // through the field hooks.
    if (m_inThresholdChange)
        return;
    m_inThresholdChange = true;
    // Resets the flag on the early return and on exceptions too; a flag left true would switch the
    // method off for good.
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{m_inThresholdChange};

    const qint16 year = qint16(m_host.Year());
    TFirmaInfo firma;
    m_host.Engine().GetFirmaInfo(firma);
    const TThresholdFirm firm = ThresholdFirmOf(firma);
    if (!MinThresholdsApply(year, ActivityRowOf(year, 0, firm, {}), firm))
        return;
    const double threshold = MinOsigDohodByNKID(year, m_rows.fieldByName(QStringLiteral("Osi_renKvaGr")).asInteger(),
                                                m_rows.fieldByName(QStringLiteral("Osi_renIkonD")).asString());
    DataField &current = m_rows.fieldByName(QStringLiteral("MinOblDohod"));
    // A threshold of 0 leaves the present amount alone, and an equal one is not written again, so
    // the field is not set without need.
    if (threshold != 0 && threshold != current.asFloat())
        current.setAsFloat(threshold);
}

// ---- Posting ----

bool TVedomSheet::PostRow()
{
    // With no edit or insert pending there is nothing to store, which counts as success.
    if (!m_rows.active()
        || (m_rows.state() != TDataSetState::Edit && m_rows.state() != TDataSetState::Insert))
        return true;
    // Without this, an error raised before beforePost runs could send the focus to the field of an
    // earlier refusal.
    m_failedField.clear();
    std::exception_ptr error;
    try {
        m_rows.post();
        return true;
    } catch (const EMonthLockedAbort &) {
        // In a locked month the pending changes are dropped, and no message is shown here.
        m_rows.cancel();
        return false;
    } catch (const EDatabaseError &e) {
        // A unique violation is reported as a repeated row number. The row is not cancelled, so
        // the user can correct the number and post again.
        if (e.isUniqueViolation()) {
            ShowWarning(QStringLiteral("Въведеният номер се повтаря. Въведете друг."));
            m_host.FocusField(s_nomer);
            return false;
        }
        // The exception is kept and shown after the catch block, so that the focus can be moved
        // first.
        error = std::current_exception();
    } catch (...) {
        error = std::current_exception();
    }
    // A refused check puts the cursor on its field before the message.
    if (!m_failedField.isEmpty())
        m_host.FocusField(m_failedField);
    HandleApplicationException(error);
    return false;
}

// Returns true when the caller may go on, with the changes stored or dropped, and false when it
// must stay on the row: after Cancel or a failed post.
bool TVedomSheet::SettlePending(const QString &question, bool withCancel, bool askInInsert)
{
    if (!m_rows.active())
        return true;
    const TDataSetState state = m_rows.state();
    if (state != TDataSetState::Edit && state != TDataSetState::Insert)
        return true;
    // A new row, unless askInInsert is set, and any row with a blank EGN are dropped without a
    // question; the blank EGN could not pass checkRow in any case.
    if ((state == TDataSetState::Insert && !askInInsert) || text(m_rows, s_egn).trimmed().isEmpty()) {
        m_rows.cancel();
        return true;
    }
    TMsgDlgButtons buttons{mbYes, mbNo};
    if (withCancel)
        buttons << mbCancel;
    const int answer = MessageDlg(question, TMsgDlgType::mtConfirmation, buttons);
    if (answer == mrYes)
        return PostRow();
    if (answer == mrCancel)
        return false;
    m_rows.cancel();
    return true;
}

// ---- Deleting ----

bool TVedomSheet::DeleteCurrentRow()
{
    try {
        if (!m_rows.active())
            return false;
        if (m_rows.state() == TDataSetState::Insert) {
            // A row never stored: dropping it changes nothing stored.
            m_rows.cancel();
            return true;
        }
        if (m_rows.isEmpty())
            return false;
        if (m_host.IsEditLocked())
            return false;
        // "информaцията" holds a Latin "a", as the program always wrote it.
        if (MessageDlg(QStringLiteral("Желаете ли да изтриете информ") + QLatin1Char('a')
                           + QStringLiteral("цията за този служител/работник?"),
                       TMsgDlgType::mtConfirmation, {mbYes, mbNo})
            != mrYes)
            return false;
        // Pending changes are dropped before the keys are read, so the deletes below use the
        // stored EGN and month. An EGN just typed over would otherwise point at another person's
        // benefit records.
        if (m_rows.state() == TDataSetState::Edit)
            m_rows.cancel();

        const int id = m_rows.fieldByName(QStringLiteral("ID")).asInteger();
        const QString egn = text(m_rows, s_egn);
        const QVariant month = MonthKey(m_rows.fieldByName(QStringLiteral("Godina_Mesec")).asDate());
        const FolderDb db = m_rows.database();
        // The benefit records and the row go in one transaction, so a failure midway does not
        // leave the row without its records.
        RunInTransaction(db, [&] {
            db.exec(QStringLiteral("delete from dolmObez where VedomID = ? and Godina_mesec = ?"), {id, month});
            // Benefit records with VedomID 0 or null belong to the person's month, not to one row.
            // If a person has two rows, deleting the first finds others = 1 and keeps these
            // records; deleting the second finds 0 and removes them. The row itself still exists
            // here, hence ID <> ?.
            const int others = db.scalar(QStringLiteral("select count(*) from dolmVedom "
                                                        "where Godina_mesec = ? and EGN = ? and ID <> ?"),
                                         {month, egn, id})
                                   .toInt();
            if (others == 0)
                db.exec(QStringLiteral("delete from dolmObez where Godina_mesec = ? and EGN = ? "
                                       "and (VedomID = 0 or VedomID is null)"),
                        {month, egn});
            m_rows.deleteRecord();
        });
        m_host.BenefitsChanged();
        return true;
    } catch (...) {
        HandleApplicationException(std::current_exception());
        return false;
    }
}

// ---- The calculator ----

bool TVedomSheet::CalcSickPayAvailable() const
{
    return ObezEditDialogInstalled();
}

bool TVedomSheet::CalcRowSickPay()
{
    try {
        if (!m_rows.active() || m_host.IsEditLocked())
            return false;
        // The pending edit is stored first, so the calculation starts from a checked and computed
        // row; a refused post ends it here.
        if (!PostRow())
            return false;
        if (m_rows.isEmpty())
            return false;
        // The row is put into edit state before TObez receives the dataset, since the sick-pay
        // fields are written below.
        m_rows.edit();

        TObez obez(m_rows.database(), m_host.Engine());
        obez.SetVedomDataset(&m_rows);
        const int id = m_rows.fieldByName(QStringLiteral("ID")).asInteger();
        const QString egn = text(m_rows, s_egn);
        const int bolnDni = m_rows.fieldByName(QStringLiteral("BolnDni")).asInteger();
        const int bolnDniRL = m_rows.fieldByName(QStringLiteral("BolnDniRL")).asInteger();
        const ObezGroup sickLeave = ObezGroup(ObezInternal::Boln);
        // With no sick days there is nothing to calculate: the group's records are deleted and
        // both amounts set to 0, without opening the dialog.
        if (bolnDni == 0 && bolnDniRL == 0) {
            obez.DeleteByGroup(id, egn, sickLeave, monthDate());
            m_rows.fieldByName(QStringLiteral("Boln")).setAsFloat(0);
            m_rows.fieldByName(QStringLiteral("BolnRL")).setAsFloat(0);
            m_host.BenefitsChanged();
            return true;
        }
        TAutoGenInfo preset;
        TObez::ClearAutoGenInfo(preset);
        preset.BrDni = bolnDni;
        preset.BrDniRL = bolnDniRL;
        obez.LoadOrCreatePreset(id, egn, preset, sickLeave, monthDate());
        // Any result but 1 means the dialog was not accepted, and Save is not called.
        if (obez.Edit() != 1)
            return false;
        obez.Save();
        m_host.BenefitsChanged();
        return true;
    } catch (...) {
        HandleApplicationException(std::current_exception());
        return false;
    }
}

// ---- Tick columns and the GVRS reminder ----

bool TVedomSheet::IsTickField(const QString &fieldName)
{
    for (const char *name : {"Boln2006", "Chlen114", "Falit_VnasqLi", "VtoriDog", "IsCustOblDohod"}) {
        if (fieldName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void TVedomSheet::ToggleTick(const QString &fieldName)
{
    if (!IsTickField(fieldName) || !m_rows.active())
        return;
    DataField &field = m_rows.fieldByName(fieldName);
    // A row already in edit or insert state stays in it; the toggle joins the pending changes and
    // is not posted here.
    if (m_rows.state() == TDataSetState::Browse)
        m_rows.edit();
    field.setAsBoolean(!field.asBoolean());
    if (fieldName.compare(s_chlen114, Qt::CaseInsensitive) == 0) {
        DataField &falit = m_rows.fieldByName(s_falit);
        // Ticking Chlen114 clears Falit_VnasqLi, but unticking it does not bring the other tick
        // back.
        if (field.asBoolean() && falit.asBoolean()) {
            ShowInfo(QStringLiteral("Персонала назначен по чл.114 не дължи по ЗГВРС"));
            falit.setAsBoolean(false);
        }
    } else if (fieldName.compare(s_falit, Qt::CaseInsensitive) == 0) {
        // Reached when the user toggles this column directly. The automatic clearing above does
        // not pass here, so it leaves the reminder on.
        StopGVRSReminder();
    }
}

QString TVedomSheet::GVRSReminderText()
{
    return QStringLiteral(
        "  През 2005г. е въведена нов вид вноска за гарантиране на вземанията\n\r"
        "на работниците и служителите при несъстоятелност на работодателя (ГВРС).\n\r"
        "  Вие трябва да изберете кои служители или работници трябва да внасят във фонд ГВРС\n\r"
        "като цъкнете с мишката на колоната \"Дължи ли по ГВРС?\".\n\r"
        "  По ГВРС трябва да внасят всички работници или служители с изключение на:\n\r\n\r"
        "    - съдружници\n\r"
        "    - членове на органи за управление и контрол на търговия\n\r"
        "    - съпрузи и роднини по права линия на търговеца");
}

void TVedomSheet::RemindGVRS()
{
    // The reminder belongs to January 2005 alone and comes back until StopGVRSReminder has written
    // the same ini key.
    if (m_host.Year() != 2005 || m_host.Month() != 1)
        return;
    if (TIniFile(TDataMod::IniFileName()).ReadBool(QStringLiteral("NotRemind"), QStringLiteral("GVRS"), false))
        return;
    MessageDlg(GVRSReminderText(), TMsgDlgType::mtInformation, {mbOK});
}

void TVedomSheet::StopGVRSReminder()
{
    TIniFile(TDataMod::IniFileName()).WriteBool(QStringLiteral("NotRemind"), QStringLiteral("GVRS"), true);
}

// ---- Categories and departments ----

QString TVedomSheet::CategoryNameOf(const QVariant &id) const
{
    if (id.isNull())
        return QString();
    const auto name = lookup(m_categories, QStringLiteral("ID"), id, QStringLiteral("ImeCat"));
    return name ? name->toString() : QString();
}

int TVedomSheet::CategoryIdOf(const QString &name) const
{
    if (name.isEmpty())
        return 2;
    const auto id = lookup(m_categories, QStringLiteral("ImeCat"), name, QStringLiteral("ID"));
    return id ? id->toInt() : 2;
}

QString TVedomSheet::DepartmentNameOf(const QVariant &id) const
{
    if (id.isNull())
        return QString();
    const auto name = lookup(m_departments, QStringLiteral("ID"), id, QStringLiteral("Ime"));
    return name ? name->toString() : QString();
}

// 0 means no department. It is the result for the empty name that heads DepartmentPickList, and
// for a name not found.
int TVedomSheet::DepartmentIdOf(const QString &name) const
{
    if (name.isEmpty())
        return 0;
    const auto id = lookup(m_departments, QStringLiteral("Ime"), name, QStringLiteral("ID"));
    return id ? id->toInt() : 0;
}

QStringList TVedomSheet::CategoryPickList()
{
    const ScopedDisableControls controls(m_rows);
    DataSet &table = m_categories;
    reopen(table, m_host.Db());
    QStringList names;
    bool first = true;
    for (table.first(); !table.eof(); table.next()) {
        // The first row is left out by its position, not by its ID, so the list depends on the
        // order in which the table opens.
        if (!first)
            names << table.fieldByName(QStringLiteral("ImeCat")).asString();
        first = false;
    }
    return names;
}

QStringList TVedomSheet::DepartmentPickList()
{
    const ScopedDisableControls controls(m_rows);
    DataSet &table = m_departments;
    reopen(table, m_host.Db());
    // The leading empty name lets the user choose no department.
    QStringList names{QString()};
    for (table.first(); !table.eof(); table.next())
        names << table.fieldByName(QStringLiteral("Ime")).asString();
    return names;
}

// ---- Counts ----

int TVedomSheet::CountMonthRows(const QDate &month) const
{
    // Counts owners' rows too, so the result can exceed the number of rows in the sheet.
    return m_host.Db()
        .scalar(QStringLiteral("select count(*) from dolmVedom where Godina_mesec = ?"), {MonthKey(month)})
        .toInt();
}

int TVedomSheet::CountOwnerRows(const QDate &month) const
{
    return m_host.Db()
        .scalar(QStringLiteral("select count(*) from dolmVedom where Godina_mesec = ? and vid = ?"),
                {MonthKey(month), 1})
        .toInt();
}
