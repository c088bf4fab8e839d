/*
 * Gathers the readable rows of a table that may be damaged. It first asks for the lowest and
 * highest rowid, then reads upwards from the lowest; when a read fails, it moves the starting
 * rowid on and queries again, until a read reaches the end or the next step would pass the highest
 * rowid. Rows gathered before a failure are kept.
 */
#include "ReadableRows.h"

#include <limits>

#include <QSqlError>
#include <QSqlQuery>

#include "EDatabaseError.h"
#include "FolderDb.h"
#include "UnlessBusy.h"

TReadableRows ReadableRows(const FolderDb &db, const QString &table, const QStringList &columns)
{
    TReadableRows result;
    if (columns.isEmpty())
        return result;
    QStringList list;
    for (const QString &column : columns)
        list << FolderDb::quoted(column);
    // Never through an index: a damaged index would hide rows the table holds.
    const QString select = QStringLiteral("SELECT rowid, %1 FROM %2 NOT INDEXED WHERE rowid >= ? ORDER BY rowid")
                               .arg(list.join(QLatin1String(", ")), FolderDb::quoted(table));

    // The first and the last row that can be reached bound the search.
    qint64 next = std::numeric_limits<qint64>::min();
    // A bound that cannot be read keeps its widest value, so the search may take longer but leaves
    // out no rowid. An empty table gives null for both and also keeps the wide bounds.
    qint64 last = std::numeric_limits<qint64>::max();
    bool steppedOver = false;
    // A failed bound also marks the result as incomplete, even if the rows themselves can then be
    // read.
    const auto bound = [&](const char *function, qint64 &into) {
        steppedOver |= !SucceedsUnlessBusy([&] {
            const QVariant value = db.scalar(QStringLiteral("SELECT %1(rowid) FROM %2 NOT INDEXED")
                                                 .arg(QLatin1String(function), FolderDb::quoted(table)));
            if (value.isValid() && !value.isNull())
                into = value.toLongLong();
        });
    };
    bound("min", next);
    bound("max", last);

    qint64 stride = 1;
    while (true) {
        bool reachedEnd = false;
        const bool read = SucceedsUnlessBusy([&] {
            QSqlQuery q = db.exec(select, {next});
            while (q.next()) {
                QVariantList values;
                for (int i = 1; i <= columns.size(); ++i)
                    values << q.value(i);
                result.rows.push_back(std::move(values));
                // A readable row ends the damaged stretch, so the next one is again approached in
                // steps of 1.
                stride = 1;
                const qint64 rowid = q.value(0).toLongLong();
                // rowid + 1 would overflow here, and no higher rowid can follow.
                if (rowid == std::numeric_limits<qint64>::max()) {
                    reachedEnd = true;
                    return;
                }
                // Moved on after each row, so a query started again after a failure does not give
                // the same rows twice.
                next = rowid + 1;
            }
            // next() returns false both at the end and on a failure; the error tells them apart.
            if (q.lastError().isValid())
                throw EDatabaseError(q.lastError(), select);
        });
        if (read || reachedEnd) {
            result.complete = !steppedOver;
            return result;
        }
        steppedOver = true;
        // Step over the damaged stretch; the distance fits in 64 unsigned bits while
        // next <= last.
        if (next > last || quint64(stride) > quint64(last) - quint64(next))
            return result;
        // After failures at 100 the tries start at 101, 103, 107 and 115, so a wide damaged
        // stretch takes few queries.
        next += stride;
        // Doubling stops before the stride itself could overflow.
        if (stride <= std::numeric_limits<qint64>::max() / 2)
            stride *= 2;
    }
}
