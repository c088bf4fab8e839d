/*
 * Replaces a month's records in dolmDisk as a whole and gathers the ones that would not store.
 * Replace deletes, builds and posts inside one transaction: the build callback pushes records into
 * the sink, which catches a storing error and lets the next record go on. Dekl1FailuresText turns
 * the gathered failures into a message. AddTaxOnlyRecord works apart from the class: it shapes a
 * short record and passes it to the same type of sink.
 */
#include "TDekl1Store.h"

#include "DataSet.h"
#include "EDatabaseError.h"
#include "EQdException.h"
#include "Transaction.h"

namespace {

// The placeholders take the month first and then the year, the reverse of the constructor's
// arguments.
const QString kMonthCondition = QStringLiteral("F1 = ? and F2 = ?");

} // namespace

QString Dekl1FailuresText(const std::vector<TDekl1Failure> &failures)
{
    if (failures.empty())
        return QString();
    const bool duplicate = std::any_of(failures.begin(), failures.end(),
                                       [](const TDekl1Failure &f) { return f.Duplicate; });
    QString text = duplicate ? QStringLiteral("Има ЕГН-та, които се дублират")
                             : QStringLiteral("Някои записи не бяха записани");
    text += QStringLiteral(":\n");
    for (const TDekl1Failure &f : failures)
        text += QStringLiteral("\n%1, ЕГН %2: %3").arg(f.Ime, f.EGN, f.Reason);
    return text;
}

TDekl1Store::TDekl1Store(const FolderDb &db, int Year, int Month)
    : m_db(db), m_year(Year), m_month(Month)
{
}

int TDekl1Store::ExistingCount() const
{
    DataSet count(m_db);
    count.setSql(QStringLiteral("select count(*) as N from dolmDisk where ") + kMonthCondition,
                 {m_month, m_year});
    count.open();
    return count.fieldByName(QStringLiteral("N")).asInteger();
}

bool TDekl1Store::KeepsExisting(int existing, int expected, bool Force)
{
    return !Force && existing > 0 && existing == expected;
}

void TDekl1Store::Replace(const std::function<void(const TDekl1Sink &)> &build)
{
    m_failures.clear();
    m_stored = 0;
    RunInTransaction(m_db, [&] {
        // Deleting first keeps the new rows from clashing with the ones they replace.
        m_db.exec(QStringLiteral("delete from dolmDisk where ") + kMonthCondition, {m_month, m_year});
        DataSet rows(m_db);
        rows.setLiveQuery(QStringLiteral("dolmDisk"), kMonthCondition, {m_month, m_year});
        rows.open();
        int vid = 0;
        // Collected locally and moved to the members at the end: if build throws or nothing is
        // stored, Failures() is empty and StoredCount() is 0.
        std::vector<TDekl1Failure> failures;
        int stored = 0;
        build([&](const TDiskRecord &record) {
            // Counted before the attempt, so a failed record uses up its number: if the second of
            // three fails, the stored rows get 1 and 3.
            ++vid;
            try {
                rows.append();
                record.assignTo(rows);
                // Set after assignTo so that these three values win over what the record carries.
                rows.fieldByName(QStringLiteral("Vid")).setAsInteger(vid);
                rows.fieldByName(QStringLiteral("F1")).setAsInteger(m_month);
                rows.fieldByName(QStringLiteral("F2")).setAsInteger(m_year);
                rows.post();
                ++stored;
            } catch (const EQdException &e) {
                // Null when the error is not a database one; the failure then does not count as a
                // duplicate.
                const auto *database = dynamic_cast<const EDatabaseError *>(&e);
                failures.push_back({record.text(QStringLiteral("Ime")), record.text(QStringLiteral("F4")),
                                    e.message(), database && database->isUniqueViolation()});
                // Gives up the row begun by append, so that the next record can start its own.
                rows.cancel();
            }
        });
        if (stored == 0)
            throw EQdException(QStringLiteral("Фирмата не дължи никакви осигуровки"));
        m_failures = std::move(failures);
        m_stored = stored;
    });
}

void AddTaxOnlyRecord(int Year, int Month, const TDiskRecord &Inserted, const QString &FirmaBulstat,
                      double OblZaDOD, double DOD, const TDekl1Sink &store)
{
    TDiskRecord record;
    static const QStringList kept = {QStringLiteral("Ime"), QStringLiteral("F4"),  QStringLiteral("F5"),
                                     QStringLiteral("F6"),  QStringLiteral("F7"),  QStringLiteral("F8"),
                                     QStringLiteral("F9"),  QStringLiteral("F10"), QStringLiteral("F11"),
                                     QStringLiteral("F13"), QStringLiteral("F14"), QStringLiteral("F15")};
    // Only these values cross over into a fresh record, so the days, rates and amounts of Inserted
    // are left behind; F13 to F15 come as they stand there, including a start that was cleared.
    for (const QString &name : kept)
        record.set(name, Inserted.value(name));
    record.set(QStringLiteral("F1"), Month);
    record.set(QStringLiteral("F2"), Year);
    record.set(QStringLiteral("F3"), FirmaBulstat);
    record.set(QStringLiteral("F12"), 90);
    record.set(QStringLiteral("F47"), 90);
    record.set(QStringLiteral("F90"), OblZaDOD);
    record.set(QStringLiteral("F95_2"), DOD);
    record.set(QStringLiteral("F94"), 0);
    record.set(QStringLiteral("F95"), QStringLiteral("NRAD12008"));
    store(record);
}
