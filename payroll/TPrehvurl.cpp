/*
 * Copies the payroll rows of one month into a range of later or other months and has the engine
 * recalculate each copy. Execute prepares a Run, which holds the datasets, and copyMonth then
 * takes the source rows through copyOwner or copyEmployee; both settle a clash with an existing
 * row, choose the number, append the copy and calculate it. One transaction covers the whole run
 * and a further one each non-owner row, so a failing employee is undone and reported while the
 * others go on. Other errors undo everything and reach the caller.
 */
#include "TPrehvurl.h"

#include <cmath>
#include <exception>
#include <memory>
#include <optional>

#include <QSqlError>
#include <QSqlQuery>

#include "DataSet.h"
#include "EDatabaseError.h"
#include "EQdException.h"
#include "MessageSink.h"
#include "MonthLock.h"
#include "MonthLockedWarning.h"
#include "MonthKey.h"
#include "NextNomer.h"
#include "ObezGroup.h"
#include "QueryRows.h"
#include "QdDates.h"
#include "QdMessages.h"
#include "QdNumbers.h"
#include "IWaitingForm.h"
#include "ScopedDisableControls.h"
#include "TDolmOperator.h"
#include "TMesecInfo.h"
#include "TObezEnumerator.h"
#include "TRecalcLookups.h"
#include "TUv62Info.h"
#include "Transaction.h"
#include "Uv62Reader.h"

namespace {

QStringList columns(std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *name : names)
        list << QString::fromLatin1(name);
    return list;
}

const QString s_vedom = QStringLiteral("dolmVedom");

// The condition and the values limiting rows to a person and a kind, appended.
void addLimits(QString &condition, QVariantList &params, const QString &egn, bool sobst, bool sluz)
{
    // Each condition is added together with its value, so placeholders and values stay in step. An
    // empty EGN means everybody. Kind 1 is the owners; with both flags set, no limit on the kind
    // is added.
    if (!egn.isEmpty()) {
        condition += QStringLiteral(" and EGN=?");
        params << egn;
    }
    if (sobst && !sluz) {
        condition += QStringLiteral(" and vid=?");
        params << 1;
    } else if (sluz && !sobst) {
        condition += QStringLiteral(" and vid<>?");
        params << 1;
    }
}

bool isEditing(const DataSet &row)
{
    return row.state() == TDataSetState::Edit || row.state() == TDataSetState::Insert;
}

void startEdit(DataSet &row)
{
    // The engine calls may leave the row posted or still being edited, so the state is checked
    // before an edit is begun.
    if (!isEditing(row))
        row.edit();
}

QString errorText(const std::exception &error)
{
    // The program's own exceptions carry their text as a QString; other exceptions offer just
    // bytes, which are read in the local encoding.
    if (const auto *own = dynamic_cast<const EQdException *>(&error))
        return own->message();
    return QString::fromLocal8Bit(error.what());
}

bool sameMonth(const DataField &field, const QDate &month)
{
    // A null month equals no month, so such rows are passed over in the searches of the target.
    return !field.isNull() && field.asDate() == month;
}

} // namespace

const QStringList &TPrehvurl::SobstColumns()
{
    // The values are copied by name from source to target, so a name must exist in both. The month
    // is not among them, since appendCopy sets it; a column left out is not carried over.
    static const QStringList list = columns(
        {"Nomer", "ime", "vid", "Pod_vid", "EGN", "OsnZap", "CustOsnZap", "BroiNeosig", "Familia",
         "Iniciali", "PostCode", "Oblast", "Naseleno", "Adres", "IsSobst", "LN4_Pol", "LN4_IsLN4",
         "LN4_DataRazdane", "Vuznagr", "Chlen114", "DrugiOsigDohod", "nov"});
    return list;
}

const QStringList &TPrehvurl::SluzColumns()
{
    // The Klas_Cur columns and Chasa are carried over as they were in the source month;
    // copyEmployee then moves the service forward from them.
    static const QStringList list = columns(
        {"Nomer", "ime", "vid", "EGN", "dlujnost", "Vuznagr", "CustOsnZap", "Klas_Proc", "ImaDetski",
         "DrugiZaSo", "BroiNeosig", "DrugiUdrujki", "Chlen114", "Familia", "Iniciali", "PostCode",
         "Oblast", "Naseleno", "Adres", "Chasa", "Osi_renIkonD", "Osi_renKvaGr", "MinOblDohod",
         "LN4_Pol", "LN4_IsLN4", "LN4_DataRazdane", "Klas_BegDate", "Klas_BegGodini",
         "Klas_BegMeseci", "Klas_BegDni", "Klas_CurGodini", "Klas_CurMeseci", "Klas_CurDni",
         "Klas_Koef", "Klas_CalcWay", "BrDniStaz", "Falit_VnasqLi", "otdel", "WorkingMaika", "Uv62",
         "VtoriDog", "BankPay", "BankPayRemaining", "BankPaySuma"});
    return list;
}

void TPrehvurl::EnsureMonthsInfo(const QDate &Last, const QDate &First)
{
    const int have = m_db.scalar(QStringLiteral("select count(*) from dolmExt where Godina_Mesec>=? and "
                                                 "Godina_Mesec<=?"),
                                  {MonthKey(First), MonthKey(Last)})
                         .toInt();
    // Both ends of the range count, hence the + 1: a single target month needs one dolmExt row.
    // The clerk is asked to fill in the months when fewer rows are found, and copying goes on
    // afterwards whatever was entered.
    const int needed = MonthsAndDaysBetween(First, Last) + 1;
    if (have < needed) {
        ShowWarning(QStringLiteral(
            "Не са зададени МРЗ и бр.раб.дни за месеците, до които желаете да прехвърляте"));
        m_engine.EditMonthsWorkDays(quint16(needed), First);
    }
}

bool TPrehvurl::TargetLocked() const
{
    // Stops at the first locked month, so a single warning is shown. Execute does not test the
    // locks itself; a caller that has to respect them asks here first.
    for (QDate m = m_s.ToMesecBeg; m.isValid() && m <= m_s.ToMesecEnd; m = m.addMonths(1))
        if (IsMonthLocked(m_db, m)) {
            ShowMonthLockedWarning(m);
            return true;
        }
    return false;
}

void TPrehvurl::DeleteMonthObez(const QString &EGN, const QDate &Month)
{
    // Most persons have no record in the month: a kept statement tells, and the
    // delete, prepared anew at each run, is left out.
    if (!QueryRows::any(m_db, QStringLiteral("select 1 from dolmObez where EGN=? and Godina_Mesec=? limit 1"),
                        {EGN, MonthKey(Month)}))
        return;
    // Removes the person's records of the month that are bound to no row, or to a row that is no
    // longer there; those of a row still present stay. The test for a null ID matters: one null in
    // the list would make NOT IN match nothing, and stale records would remain.
    m_db.exec(
        QStringLiteral("delete from dolmObez where EGN=? and Godina_Mesec=? and (VedomID is null or "
                       "VedomID not in (select ID from dolmVedom where EGN=? and godina_mesec=? and "
                       "ID is not null))"),
        {EGN, MonthKey(Month), EGN, MonthKey(Month)});
}

// One run of Execute: the settings, the datasets and the result.
struct TPrehvurl::Run {
    TPrehvurl &self;
    const TPrehvurlSettings &s;
    QString egn;
    FolderDb db;
    TDolmOperator &op;
    DataSet ownVedom, ownDeca, source;
    // The datasets worked on, not owned through these pointers: either those given in the settings
    // or the Run's own ones above. The methods go through the pointers, so they work the same in
    // both cases.
    DataSet *vedom = nullptr;
    DataSet *deca = nullptr;
    std::unique_ptr<IWaitingForm> progress;
    // Becomes true once a row has been copied; Execute returns it.
    bool result = false;
    // Prepared once for the run.
    std::optional<QSqlQuery> personQuery, numberQuery, recordQuery, childQuery;
    // The lookups of the rows it recomputes, read once for the run (after the month
    // data it asks for are written).
    std::optional<TRecalcLookups> lookups;

    // The EGN is trimmed once here, and an empty one then means a run for the whole firm
    // throughout the methods.
    Run(TPrehvurl &owner, const TPrehvurlSettings &settings)
        : self(owner), s(settings), egn(settings.EGN.trimmed()), db(owner.m_db), op(owner.m_engine)
    {
    }

    void deleteTargetMonths();
    void openSource();
    void openOwnTarget();
    void copyMonth(const QDate &m);
    // Steps for one source row; false when it was skipped.
    bool copyOwner(const QDate &m);
    bool copyEmployee(const QDate &m, const TUv62Info &notification);
    // The clash with a row of the same person and kind in month m: false when the
    // row is to be skipped; replaceNomer gets the number of a row replaced.
    bool settleClash(const QDate &m, int &replaceNomer);
    // Whether the database holds a row of the person and kind, resp. of the number in
    // the owners' or the others' group, in month m. The target rows are stored rows,
    // so where the database holds none the target rows hold none and need no search;
    // an empty EGN, kind 0 or number 0 (which a null matches) always asks for one.
    bool mayHavePerson(const QDate &m, const QString &personEgn, int vid);
    bool mayHaveNumber(const QDate &m, int nomer, bool isSobst);
    // The person's benefit records of month m (those of the row and those bound to
    // none), resp. a small child, as the engine finds them; asked of the engine only
    // when the database holds a record of the person in the month, resp. a child.
    bool hasRecords(const QDate &m, int vedomId, const QString &personEgn);
    bool hasSmallChild(const QDate &m, const QString &personEgn);
    int numberFor(const QDate &m, int replaceNomer);
    void appendCopy(const QDate &m, const QStringList &names, int replaceNomer);
    void undoRow();
    // After a row was rolled back: what the lookups and the month cache read or
    // noted while writing it may be gone, so they are read again.
    void restartLookups();
};

void TPrehvurl::Run::deleteTargetMonths()
{
    // The benefit records of the persons whose rows go, then the rows and the
    // month-bound family rows. The firm and version rows (nomer up to 0) never match.
    QString rows = QStringLiteral("godina_mesec>=? and godina_mesec<=? and nomer>?");
    QVariantList params{MonthKey(s.ToMesecBeg), MonthKey(s.ToMesecEnd), 0};
    if (!egn.isEmpty()) {
        rows += QStringLiteral(" and EGN=?");
        params << egn;
    }
    // Has to run before the payroll rows are deleted, because it finds the persons through them.
    // The bounds for dolmObez are bound first, then those of the inner query.
    db.exec(QStringLiteral("delete from dolmObez where Godina_Mesec>=? and Godina_Mesec<=? and exists "
                           "(select 1 from dolmVedom where ")
                + rows
                + QStringLiteral(" and dolmVedom.EGN=dolmObez.EGN and "
                                 "dolmVedom.godina_mesec=dolmObez.Godina_Mesec)"),
            QVariantList{MonthKey(s.ToMesecBeg), MonthKey(s.ToMesecEnd)} + params);
    db.exec(QStringLiteral("delete from dolmVedom where ") + rows, params);
    // Rez4=1 picks the family rows bound to a month. Rows with 0 or null, which hasSmallChild
    // looks at, are kept.
    QString deca = QStringLiteral("delete from dolmDeca where Rez4=? and Godina_mesec>=? and Godina_mesec<=?");
    QVariantList decaParams{1, MonthKey(s.ToMesecBeg), MonthKey(s.ToMesecEnd)};
    if (!egn.isEmpty()) {
        deca += QStringLiteral(" and Sluj_EGN=?");
        decaParams << egn;
    }
    db.exec(deca, decaParams);
}

void TPrehvurl::Run::openSource()
{
    QString condition = QStringLiteral("godina_mesec=?");
    QVariantList params{MonthKey(s.FromMesec)};
    addLimits(condition, params, egn, s.CopySobst, s.CopySluz);
    source.setDatabase(db);
    // The order by number decides the order in which the rows are copied, and so which of them
    // gets a free number first when numbers clash.
    source.setSql(QStringLiteral("select * from dolmVedom where ") + condition
                      + QStringLiteral(" order by nomer, IsSobst"),
                  params);
    source.open();
}

void TPrehvurl::Run::openOwnTarget()
{
    QString condition = QStringLiteral("godina_mesec>=? and godina_mesec<=?");
    QVariantList params{MonthKey(s.ToMesecBeg), MonthKey(s.ToMesecEnd)};
    addLimits(condition, params, egn, s.CopySobst, s.CopySluz);
    ownVedom.setDatabase(db);
    // One live dataset holds the rows of the whole range of target months, under the same limits
    // as the source. That is why the searches in it compare the month as well.
    ownVedom.setLiveQuery(s_vedom, condition, params, QStringLiteral("godina_mesec, nomer"));
    ownVedom.open();
    vedom = &ownVedom;
}

bool TPrehvurl::Run::settleClash(const QDate &m, int &replaceNomer)
{
    // 0 asks, 1 replaces and 2 skips. Other ways, such as 3, where the target months have already
    // been emptied, need no search.
    if (s.CopyWay < 0 || s.CopyWay > 2)
        return true;
    const QString personEgn = source.fieldByName(QStringLiteral("EGN")).asString();
    const int vid = source.fieldByName(QStringLiteral("Vid")).asInteger();
    if (!mayHavePerson(m, personEgn, vid))
        return true;
    for (vedom->first(); !vedom->eof(); vedom->next()) {
        if (!sameMonth(vedom->fieldByName(QStringLiteral("godina_mesec")), m)
            || vedom->fieldByName(QStringLiteral("EGN")).asString() != personEgn
            || vedom->fieldByName(QStringLiteral("Vid")).asInteger() != vid)
            continue;
        // A local copy, so that an answer holds for this row alone and the next clash is asked
        // about again.
        int way = s.CopyWay;
        if (way == 0) {
            const QString question = QStringLiteral("Желаете ли да прeпокриете информацията за ")
                                     + source.fieldByName(QStringLiteral("ime")).asString()
                                     + QStringLiteral(" за месец ") + QString::number(m.month())
                                     + QStringLiteral(" година ") + QString::number(m.year())
                                     + QStringLiteral("?");
            // An answer other than Yes, such as closing the question, counts as a skip and leaves
            // the existing row as it is.
            way = MessageDlg(question, TMsgDlgType::mtConfirmation, {mbYes, mbNo}) == mrYes ? 1 : 2;
        }
        if (way == 2)
            return false;
        // The number is read before the deletion, as the dataset no longer stands on this row
        // afterwards. Passing it on lets the copy take the place of the row it replaces.
        replaceNomer = vedom->fieldByName(QStringLiteral("nomer")).asInteger();
        vedom->deleteRecord();
        return true;
    }
    return true;
}

namespace {

bool anyRow(std::optional<QSqlQuery> &query, const FolderDb &db, const QString &sql, const QVariantList &binds)
{
    // The statement is prepared at the first call and reused after that, and later calls do not
    // look at sql again. A query object must therefore be used with one SQL text and the same
    // order of values.
    if (!query) {
        query.emplace(db.database());
        query->setForwardOnly(true);
        if (!query->prepare(sql))
            throw EDatabaseError(query->lastError(), sql);
    }
    for (int i = 0; i < binds.size(); ++i)
        query->bindValue(i, binds.at(i));
    if (!query->exec())
        throw EDatabaseError(query->lastError(), sql);
    const bool found = query->next();
    // Ends the read once the answer is known, so that the prepared statement does not stay open
    // while rows are written and can be run again with other values.
    query->finish();
    return found;
}

} // namespace

bool TPrehvurl::Run::mayHavePerson(const QDate &m, const QString &personEgn, int vid)
{
    if (personEgn.isEmpty() || vid == 0)
        return true;
    return anyRow(personQuery, db,
                  QStringLiteral("select 1 from dolmVedom where EGN=? and godina_mesec=? and Vid=? limit 1"),
                  {personEgn, MonthKey(m), vid});
}

bool TPrehvurl::Run::mayHaveNumber(const QDate &m, int nomer, bool isSobst)
{
    if (nomer == 0)
        return true;
    // The flag is compared as numberFor does it: IsSobst 1 is an owner, and 0, null or another
    // value belongs to the other group. Without ifnull a null would match neither.
    return anyRow(numberQuery, db,
                  QStringLiteral("select 1 from dolmVedom where godina_mesec=? and nomer=? and "
                                 "ifnull(IsSobst=1, 0)=? limit 1"),
                  {MonthKey(m), nomer, isSobst ? 1 : 0});
}

bool TPrehvurl::Run::hasRecords(const QDate &m, int vedomId, const QString &personEgn)
{
    if (!personEgn.isEmpty()
        && !anyRow(recordQuery, db,
                   QStringLiteral("select 1 from dolmObez where EGN=? and Godina_Mesec=? limit 1"),
                   {personEgn, MonthKey(m)}))
        return false;
    TObezEnumerator records(db, op);
    // Reached with an empty EGN too, since the short query is skipped for it; the record query is
    // a filter and the engine's answer is the one that counts.
    return records.Exists(vedomId, personEgn, ObezGroups::All, m);
}

bool TPrehvurl::Run::hasSmallChild(const QDate &m, const QString &personEgn)
{
    if (!anyRow(childQuery, db,
                QStringLiteral("select 1 from dolmDeca where Sluj_EGN=? and (Rez4=0 or Rez4 is null) limit 1"),
                {personEgn}))
        return false;
    return op.HasSmallChild(m.year(), m.month(), personEgn);
}

int TPrehvurl::Run::numberFor(const QDate &m, int replaceNomer)
{
    // The number the copy would get: that of the row replaced, or else the one in the source. A
    // result of 0 tells appendCopy and copyEmployee to leave the source's number in place.
    const int n = replaceNomer != 0 ? replaceNomer : source.fieldByName(QStringLiteral("nomer")).asInteger();
    const bool isSobst = source.fieldByName(QStringLiteral("IsSobst")).asInteger() == 1;
    // Owners and the other rows are numbered apart (the key is month, number and
    // owner flag), so only a row of the same group takes the number.
    if (!mayHaveNumber(m, n, isSobst))
        return replaceNomer;
    // When the number is taken in this month and group, the copy gets one more than NextNomer
    // returns: if number 7 is in use and NextNomer gives 12, the copy becomes 13. A replaced row
    // has been deleted by now, so its own number does not count as taken.
    for (vedom->first(); !vedom->eof(); vedom->next())
        if (sameMonth(vedom->fieldByName(QStringLiteral("godina_mesec")), m)
            && vedom->fieldByName(QStringLiteral("nomer")).asInteger() == n
            && (vedom->fieldByName(QStringLiteral("IsSobst")).asInteger() == 1) == isSobst)
            return NextNomer(db, m.year(), m.month(), isSobst) + 1;
    return replaceNomer;
}

void TPrehvurl::Run::appendCopy(const QDate &m, const QStringList &names, int replaceNomer)
{
    vedom->append();
    vedom->fieldByName(QStringLiteral("godina_mesec")).setAsDate(m);
    for (const QString &name : names)
        vedom->fieldByName(name).setValue(source.fieldByName(name).value());
    // Comes after the copying loop, because the column lists include the number and would
    // overwrite it. The row is left unposted for the caller to calculate.
    if (replaceNomer != 0)
        vedom->fieldByName(QStringLiteral("nomer")).setAsInteger(replaceNomer);
}

bool TPrehvurl::Run::copyOwner(const QDate &m)
{
    int replaceNomer = 0;
    if (!settleClash(m, replaceNomer))
        return false;
    replaceNomer = numberFor(m, replaceNomer);
    appendCopy(m, SobstColumns(), replaceNomer);
    // The engine may post the row itself, so it is posted below only if an edit is still open.
    // There is no transaction of its own around an owner's row: an error here ends the run and
    // undoes all of it.
    op.CalcSobstMai4(*vedom, true);
    if (isEditing(*vedom))
        vedom->post();
    result = true;
    return true;
}

bool TPrehvurl::Run::copyEmployee(const QDate &m, const TUv62Info &notification)
{
    int replaceNomer = 0;
    if (!settleClash(m, replaceNomer))
        return false;
    replaceNomer = numberFor(m, replaceNomer);

    TMesecInfo info;
    // The number of working days of the target month is used both for the service and for the days
    // worked.
    op.GetMesecInfo(m.year(), m.month(), info);
    const int wd = info.BrDni;

    auto f = [this](const char *name) -> DataField & { return vedom->fieldByName(QLatin1String(name)); };
    auto src = [this](const char *name) -> const DataField & {
        return source.fieldByName(QLatin1String(name));
    };

    appendCopy(m, SluzColumns(), 0);
    f("OtrDni").setAsInteger(0);
    if (f("Vuznagr").asFloat() == 0 && f("CustOsnZap").asFloat() == 0)
        f("OtrDni").setAsInteger(0);
    // With CustOsnZap above 0 the first recalculation runs with one day worked, otherwise with
    // none. The days are set again further down, after that recalculation.
    if (f("CustOsnZap").asFloat() > 0)
        f("OtrDni").setAsInteger(1);
    if (replaceNomer != 0)
        f("nomer").setAsInteger(replaceNomer);

    const QString personEgn = f("EGN").asString();
    // Clears records left by rows that are gone, such as the one settleClash has just deleted, so
    // that they do not count for the new copy.
    self.DeleteMonthObez(personEgn, m);

    // Service, only in the month directly after the source month.
    const QDate sourceMonth = src("godina_mesec").asDate();
    const qint64 gap = sourceMonth.daysTo(m);
    // First days of neighbouring months lie 28 to 31 days apart, and two months at least 59.
    // Copying January into February to April therefore moves the service forward for February (31
    // days), but not for March (59) or April.
    if (gap >= 26 && gap <= 32) {
        // The days are scaled to an eight-hour day: Chasa 4 in a month of 22 working days gives 4
        // * 22 / 8 = 11.
        const long double s = RoundToDecimals((long double)f("Chasa").asFloat() * wd / 8, 1);
        f("BrDniStaz").setAsFloat(double(s));
        // In the service count 21 days make a month. With 15 days and 11 months so far and 11 days
        // added, d is 26: one month is carried over and makes 12, so the years grow by 1, the
        // months become 0 and 5 days remain.
        long double d = (long double)f("Klas_CurDni").asFloat() + s;
        int months = f("Klas_CurMeseci").asInteger() + int(std::trunc(d / 21));
        const long double whole = std::trunc(d);
        // The remainder works on whole numbers, so the fraction is set aside and added back: 26.5
        // gives 0.5 + 5 = 5.5.
        d = (d - whole) + (qint64(whole) % 21);
        f("Klas_CurGodini").setAsInteger(f("Klas_CurGodini").asInteger() + months / 12);
        f("Klas_CurMeseci").setAsInteger(months % 12);
        f("Klas_CurDni").setAsFloat(double(RoundToDecimals(d, 1)));
        f("BrDniStaz").setAsInteger(wd);
    }

    op.RecalcRow(*vedom, m.year(), m.month(), true);
    result = true;
    // What follows is written after the first recalculation, which may have ended the edit;
    // CalcVedomRow at the end takes these values in.
    startEdit(*vedom);

    // The values of the last annex period.
    if (src("A1_EndDay").asInteger() != 0) {
        // The four lists run in parallel, one column each. With A1_EndDay and A2_EndDay both set,
        // the third period was the last and the A3 values are taken; with A2_EndDay 0 it was the
        // second, so the A2 values. The month after starts from these, not from the copied ones.
        const char *const a3[] = {"A3_Dlujnost", "A3_Vuznagr", "A3_Chasa", "A3_Prag"};
        const char *const a2[] = {"A2_Dlujnost", "A2_Vuznagr", "A2_Chasa", "A2_Prag"};
        const char *const to[] = {"Dlujnost", "Vuznagr", "Chasa", "MinOblDohod"};
        const bool third = src("A2_EndDay").asInteger() != 0;
        for (int i = 0; i < 4; ++i)
            f(to[i]).setValue(src(third ? a3[i] : a2[i]).value());
    }

    // Days worked.
    if (hasRecords(m, f("ID").asInteger(), personEgn) || hasSmallChild(m, personEgn)) {
        // A benefit record or a small child in the month leaves the days worked at 0, and this
        // goes before the two cases below. The child is asked about when there is no record.
        f("OtrDni").setAsInteger(0);
    } else if (f("Chlen114").asBoolean()) {
        // Here the days of the source month are kept, even if the target month has another number
        // of working days.
        f("OtrDni").setValue(src("OtrDni").value());
    } else {
        // Everybody else starts with a full month, in days worked and in service days alike.
        f("OtrDni").setAsInteger(wd);
        f("BrDniStaz").setAsInteger(wd);
        f("BrDniNeplBezStaj").setAsInteger(0);
    }

    if (!notification.FirstName.isEmpty()) {
        // The notification that copyMonth found replaces the uv62 value copied from the source. An
        // empty first name means that none was found.
        f("uv62").setAsInteger(notification.ID);
        f("IsCustomBegDate").setAsBoolean(false);
    }

    if (isEditing(*vedom)) {
        op.CalcVedomRow(*vedom, true);
        vedom->post();
    }
    return true;
}

void TPrehvurl::Run::undoRow()
{
    if (isEditing(*vedom))
        vedom->cancel();
}

void TPrehvurl::Run::restartLookups()
{
    // The order matters: the old lookups go, then the engine's month cache, and after that new
    // lookups are made, so nothing read before the rollback is carried into them.
    lookups.reset();
    op.DropMesecCache();
    lookups.emplace(op);
}

void TPrehvurl::Run::copyMonth(const QDate &m)
{
    const int count = source.recordCount();
    if (progress)
        progress->SetPosition(0);
    // The same source dataset is used for each target month, so it has to be rewound first.
    source.first();
    if (count > 2 && progress)
        progress->Show();
    for (; !source.eof(); source.next()) {
        const QString ime = source.fieldByName(QStringLiteral("ime")).asString();
        if (progress)
            progress->SetStatus(ime);

        // Leavers: carried over only to the end of the month with a notification.
        TUv62Info notification;
        if (egn.isEmpty()) {
            const DataField &end = source.fieldByName(QStringLiteral("EndDate"));
            const QDate endDate = end.isNull() ? QDate() : end.asDate();
            // Somebody whose end date lies in the source month has left and is skipped, unless it
            // is the last day and a notification is found. From March 2011, 15 March is skipped,
            // and 31 March is copied with a notification. This holds for runs over the whole firm;
            // a person chosen by EGN is copied regardless.
            if (endDate.isValid() && !IsEmptyDate(endDate) && SameMonthAs(endDate, s.FromMesec)) {
                bool carried = false;
                if (endDate == LastDayOfMonth(s.FromMesec)) {
                    FindUved62(db, source.fieldByName(QStringLiteral("EGN")).asString(), endDate,
                               notification);
                    carried = !notification.FirstName.isEmpty();
                }
                if (!carried)
                    continue;
            }
        }

        bool copied = false;
        if (source.fieldByName(QStringLiteral("Vid")).asInteger() == 1) {
            copied = copyOwner(m);
        } else {
            // Held in an optional so that the handler can end it by hand before it reads the data
            // again.
            std::optional<Transaction> row(std::in_place, db);
            try {
                copied = copyEmployee(m, notification);
                row->commit();
            } catch (const std::exception &error) {
                // The order counts: the open edit is cancelled, then the row's transaction is
                // rolled back, and then the lookups and the target rows are read again. Refreshing
                // earlier would show rows that the rollback takes away.
                undoRow();
                row.reset();
                restartLookups();
                vedom->refresh();
                ShowError(QStringLiteral("Грешка при прехвърляне с текст: \n\r\n\r") + errorText(error));
                copied = false;
                if (progress)
                    progress->StepBy(1);
                continue;
            }
        }
        if (!copied)
            continue;
        // For one person the children go along with the row. For the whole firm they are copied
        // once for the month, after the loop, provided the run has copied something.
        if (!egn.isEmpty())
            op.CopyMonthChildren(deca, egn, s.FromMesec, m);
        if (progress)
            progress->StepBy(1);
    }
    if (egn.isEmpty() && result)
        op.CopyMonthChildren(deca, QString(), s.FromMesec, m);
}

bool TPrehvurl::Execute()
{
    if (!m_s.CopySobst && !m_s.CopySluz)
        return false;
    Run run(*this, m_s);

    // The month data are asked for before anything is written, outside the run's
    // transaction: what the clerk enters stays even when the run fails.
    if (m_s.CopySluz)
        EnsureMonthsInfo(m_s.ToMesecEnd, m_s.ToMesecBeg);

    if (m_s.DecaTable) {
        run.deca = m_s.DecaTable;
    } else {
        run.ownDeca.setDatabase(run.db);
        run.ownDeca.setTableName(QStringLiteral("dolmDeca"));
        run.deca = &run.ownDeca;
    }
    // The tables are opened before the transaction begins, and a given table that is already open
    // is used as it is.
    if (!run.deca->active())
        run.deca->open();
    if (m_s.VedomDataset && !m_s.VedomDataset->active())
        m_s.VedomDataset->open();
    // Declared before the transaction, so the controls are switched on again after it has ended,
    // on success and on failure alike. It is optional because the caller may have given no
    // dataset.
    std::optional<ScopedDisableControls> vedomControls;
    if (m_s.VedomDataset)
        vedomControls.emplace(*m_s.VedomDataset);
    ScopedDisableControls decaControls(*run.deca);

    std::optional<Transaction> transaction(std::in_place, run.db);
    try {
        // Comes before the source and the Run's own target are opened, so neither of them holds
        // rows that have just been deleted.
        if (m_s.CopyWay == 3)
            run.deleteTargetMonths();
        run.openSource();
        run.progress = CreateWaitingForm(QStringLiteral("Прехвърляне..."), true, true, run.source.recordCount());
        if (m_s.VedomDataset)
            run.vedom = m_s.VedomDataset;
        else
            run.openOwnTarget();
        // A dataset given by the caller was open before the deletion and still holds the deleted
        // rows, in which settling numbers would find false clashes.
        if (m_s.VedomDataset && m_s.CopyWay == 3)
            run.vedom->refresh();
        run.lookups.emplace(run.op);
        for (QDate m = m_s.ToMesecBeg; m.isValid() && m <= m_s.ToMesecEnd; m = m.addMonths(1))
            run.copyMonth(m);
        transaction->commit();
    } catch (...) {
        // The waiting window goes first. Open edits in the given datasets are then cancelled, the
        // transaction is rolled back, and the datasets are refreshed last, so that they show the
        // restored rows. The Run's own datasets need none of this, as they end with the Run.
        run.progress.reset();
        for (DataSet *given : {m_s.VedomDataset, m_s.DecaTable})
            if (given && isEditing(*given))
                given->cancel();
        transaction.reset();
        for (DataSet *given : {m_s.VedomDataset, m_s.DecaTable})
            if (given && given->active())
                given->refresh();
        throw;
    }
    return run.result;
}
