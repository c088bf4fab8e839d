#pragma once

#include <memory>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

class DataSet;
class DataField;
class IVedomSheetHost;

// What the payroll sheet of the main window decides, without widgets: the sheet's
// dataset (dolmVedom rows of the shown month other than the owners), the defaults of
// a new row, the checks and the computation before a row is stored, the post that
// the window runs, the delete with the person's benefit records, the sick-pay
// calculator, the tick columns and the presentation of categories and departments.
//
// The constructor registers the dataset's new-record, before-post and field-change
// handlers; the dataset, the host and the tables outlive the sheet. The database and
// the engine are the host's, asked for at each use, so the sheet follows a change of
// data folder.
//
// Before a row is stored, in this order: a locked month refuses (EMonthLockedAbort,
// after the host's warning); an owner row (Vid 1) is stored as it is; the category's
// corrections (a job from social assistance or compensation under art. 222 does not
// owe the guarantee fund; compensation under art. 222 ends art. 114); the first row
// of an empty sheet gets number 1; the checks (EDolmException, the art. 114 hours
// EQdException), each remembering its field first; then the row computation, silent
// while the carry-over runs.
class TVedomSheet
{
public:
    // categories, departments: the data module's tables of the categories (dolmCat)
    // and the departments (dolmOtdeli), shared with the other windows.
    TVedomSheet(DataSet &qryVedom, IVedomSheetHost &host, DataSet &categories, DataSet &departments);
    ~TVedomSheet();
    TVedomSheet(const TVedomSheet &) = delete;
    TVedomSheet &operator=(const TVedomSheet &) = delete;

    DataSet &Dataset() { return m_rows; }

    // Reopens the dataset on the month: the live query of dolmVedom with
    // "vid <> ? and Godina_mesec = ?" (1 and the month's key), in number order, on the
    // host's database.
    void OpenMonth(int year, int month);

    // Posts a pending edit or insert. True when posted (or nothing was pending).
    // Refusals, each giving false:
    // - the locked month: the pending change is cancelled, nothing more is shown;
    // - a repeated number (the unique key): the warning "Въведеният номер се повтаря.
    //   Въведете друг.", the cursor on Nomer, the row stays in edit;
    // - a failed check: the cursor on the checked field, then the application-wide
    //   handler (one "error.log" line and one message); the row stays in edit;
    // - any other error: the application-wide handler.
    bool PostRow();
    // The field of the check that refused the last post; empty when none did.
    const QString &FailedField() const { return m_failedField; }

    // Settles a pending edit before the month switches or the window closes: with an
    // insert only when askInInsert; with an empty EGN the change is dropped without a
    // question; otherwise the question (Yes/No, with Cancel when withCancel): Yes
    // posts through PostRow, No cancels, Cancel keeps everything. False when the
    // caller must stop (Cancel, or the post was refused).
    bool SettlePending(const QString &question, bool withCancel, bool askInInsert);

    // Deletes the current row after the lock check and the question; the row's
    // benefit records (and the person's unbound ones of the month when no other row
    // of the person stays) are deleted with it in one transaction. True when deleted.
    // Errors go to the application-wide handler.
    bool DeleteCurrentRow();

    // The calculator: the lock check, the post, the edit of the row's sick-leave
    // record (or, without sick days, the deletion of the person's sick-leave records
    // of the month and Boln, BolnRL 0). True when something changed. Errors go to the
    // application-wide handler.
    bool CalcRowSickPay();
    // The calculator can run: a benefit edit window is installed.
    bool CalcSickPayAvailable() const;

    // The tick columns: Boln2006, Chlen114, Falit_VnasqLi, VtoriDog, IsCustOblDohod.
    static bool IsTickField(const QString &fieldName);
    // Toggles a tick column of the current row (the row goes into edit) with its side
    // effects: ticking Chlen114 on a row that owes the guarantee fund says so and
    // clears Falit_VnasqLi; toggling Falit_VnasqLi stops the GVRS reminder.
    void ToggleTick(const QString &fieldName);

    // The GVRS reminder: in January 2005 the information about the guarantee fund,
    // unless "dolm.ini" [NotRemind] GVRS is true. StopGVRSReminder writes it true.
    void RemindGVRS();
    static void StopGVRSReminder();
    static QString GVRSReminderText();

    // Vid and Otdel as names: through the tables of the categories and the
    // departments, as they were last opened.
    QString CategoryNameOf(const QVariant &id) const;   // empty when not found
    int CategoryIdOf(const QString &name) const;        // 2 when not found
    QString DepartmentNameOf(const QVariant &id) const; // empty when not found
    int DepartmentIdOf(const QString &name) const;      // 0 when not found
    // The pick lists: the tables reopened first, the sheet's controls disabled
    // meanwhile. Categories in table order without the first; departments "" then
    // every name.
    QStringList CategoryPickList();
    QStringList DepartmentPickList();

    // The month's dolmVedom rows: all of them, resp. the owners' (vid = 1).
    int CountMonthRows(const QDate &month) const;
    int CountOwnerRows(const QDate &month) const;

private:
    void newRecord(DataSet &row);
    void beforePost(DataSet &row);
    void checkRow(DataSet &row, int workDays);
    void fail(const QString &field, const QString &message);
    void thresholdChanged();
    void installFieldHooks(DataSet &rows);
    QDate monthDate() const;

    DataSet &m_rows;
    IVedomSheetHost &m_host;
    DataSet &m_categories;
    DataSet &m_departments;
    QString m_failedField;
    std::shared_ptr<bool> m_alive; // the dataset's handlers do nothing once the sheet is gone
    int m_beforePostDepth = 0;
    bool m_inThresholdChange = false;
};
