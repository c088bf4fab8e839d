#include "RenumberMonth.h"

#include <algorithm>
#include <map>
#include <vector>

#include <QByteArray>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "Cp1251.h"
#include "DataSet.h"
#include "DataSetRoutines.h"
#include "DebugShowDataset.h"
#include "EDatabaseError.h"
#include "FolderDb.h"
#include "IWaitingForm.h"
#include "QdMessages.h"
#include "MonthKey.h"
#include "TableCreators.h"
#include "TableDecl.h"
#include "Transaction.h"

namespace {

const QString s_workTable = QStringLiteral("dolmVedomPren");
const QString s_employeesOfMonth = QStringLiteral("godina_mesec = ? and vid <> 1");

// The place of a row in the new order: the department (none first), the name in
// capitals by its code page 1251 codes, then the earlier number and the ID.
struct OrderKey {
    bool hasDepartment = false;
    qint64 department = 0;
    QByteArray name;
    qint64 nomer = 0;
    qint64 id = 0;
    int row = 0; // the row's place in the source dataset

    bool operator<(const OrderKey &other) const
    {
        if (hasDepartment != other.hasDepartment)
            return !hasDepartment;
        if (department != other.department)
            return department < other.department;
        if (name != other.name)
            return std::lexicographical_compare(name.begin(), name.end(), other.name.begin(), other.name.end(),
                                                [](char a, char b) {
                                                    return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
                                                });
        if (nomer != other.nomer)
            return nomer < other.nomer;
        return id < other.id;
    }
};

std::vector<OrderKey> orderOf(DataSet &rows)
{
    std::vector<OrderKey> keys;
    int row = 0;
    for (rows.first(); !rows.eof(); rows.next()) {
        OrderKey key;
        const DataField &department = rows.fieldByName(QStringLiteral("Otdel"));
        key.hasDepartment = !department.isNull();
        key.department = department.value().toLongLong();
        key.name = Cp1251::fromUnicode(rows.fieldByName(QStringLiteral("Ime")).asString().toUpper());
        key.nomer = rows.fieldByName(QStringLiteral("nomer")).value().toLongLong();
        key.id = rows.fieldByName(QStringLiteral("ID")).value().toLongLong();
        key.row = ++row;
        keys.push_back(std::move(key));
    }
    std::stable_sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

bool DeleteRenumberTable(const FolderDb &db)
{
    try {
        DropTable(db, s_workTable);
        return true;
    } catch (const EDatabaseError &) {
        return false;
    }
}

void RenumberMonth(const FolderDb &db, const QDate &month)
{
    if (!DeleteRenumberTable(db)) {
        ShowWarning(QStringLiteral("Възникна грешка при преномериране\n\r\n\rВременната таблица не може да се "
                                   "пресъздаде"));
        return;
    }

    Transaction transaction(db);
    try {
        CreateVedomTable(db.folder(), s_workTable);
    } catch (const EQdException &e) {
        ShowWarning(QStringLiteral("Възникна грешка при преномериране: \n\r\n\r") + e.message());
    }
    const std::unique_ptr<IWaitingForm> waiting =
        CreateWaitingForm(QStringLiteral("Преномериране..."), true, false, 0);
    waiting->Show();

    const QVariant monthKey = MonthKey(month);
    // The employees' rows of the month, copied into the work table in their new order.
    std::map<qint64, qint64> copyOf; // ID of the row -> ID of its copy
    {
        DataSet rows(db);
        rows.setLiveQuery(QStringLiteral("dolmVedom"), s_employeesOfMonth, {monthKey});
        rows.open();
        DataSet copies(db);
        copies.setTableName(s_workTable);
        copies.open();
        QStringList skip{QStringLiteral("ID")};
        for (const OrderKey &key : orderOf(rows)) {
            rows.moveTo(key.row);
            copies.append();
            CopySameNamedFields(rows, copies, &skip);
            copies.post();
            copyOf[key.id] = copies.fieldByName(QStringLiteral("ID")).value().toLongLong();
        }
    }

    // The copies in their order, for the developer's eyes.
    DataSet copies(db);
    copies.setLiveQuery(s_workTable, QString(), {}, QStringLiteral("ID"));
    copies.open();
    DebugShowDataset(copies);

    db.exec(QStringLiteral("delete from dolmVedom where ") + s_employeesOfMonth, {monthKey});

    std::map<qint64, qint64> renumbered; // ID of a copy -> ID of the row inserted again
    {
        DataSet target(db);
        target.setLiveQuery(QStringLiteral("dolmVedom"), s_employeesOfMonth, {monthKey});
        target.open();
        QStringList skip{QStringLiteral("ID")};
        int nomer = 0;
        for (copies.first(); !copies.eof(); copies.next()) {
            target.append();
            CopySameNamedFields(copies, target, &skip);
            target.fieldByName(QStringLiteral("nomer")).setAsInteger(++nomer);
            target.post();
            renumbered[copies.fieldByName(QStringLiteral("ID")).value().toLongLong()] =
                target.fieldByName(QStringLiteral("ID")).value().toLongLong();
        }
    }
    copies.close();

    // Each benefit record of the month bound to an employee's row moves once, by its
    // own key, from the row's old ID to the final one.
    std::vector<std::pair<qint64, qint64>> moves; // record ID, new VedomID
    {
        QSqlQuery linked = db.exec(QStringLiteral("select ID, VedomID from dolmObez where Godina_Mesec = ? "
                                                  "and VedomID is not null and VedomID <> 0"),
                                   {monthKey});
        while (linked.next()) {
            const auto copy = copyOf.find(linked.value(1).toLongLong());
            if (copy != copyOf.end())
                moves.emplace_back(linked.value(0).toLongLong(), renumbered.at(copy->second));
        }
    }
    for (const auto &[record, vedomId] : moves)
        db.exec(QStringLiteral("update dolmObez set VedomID = ? where ID = ?"), {vedomId, record});

    DropTable(db, s_workTable);
    transaction.commit();
}
