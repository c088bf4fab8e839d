#pragma once

#include <stdexcept>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// Writes plain employee rows of the payroll table for the benchmarks: person n of a
// month gets a name, an EGN and amounts of its own. Call inside a transaction.
class BenchPayrollRows
{
public:
    explicit BenchPayrollRows(const QSqlDatabase &db) : m_insert(db)
    {
        m_insert.prepare(QStringLiteral(
            "insert into \"dolmVedom\" (\"godina_mesec\", \"nomer\", \"IsSobst\", \"ime\", \"Vid\", "
            "\"EGN\", \"OtrDni\", \"Vuznagr\", \"OsnZap\", \"ChistaSuma\", \"BroiNeosig\") "
            "values (?, ?, 0, ?, 0, ?, 21, ?, ?, ?, 0)"));
    }

    // The row of the person in the month (ISO text of its first day).
    void add(const QString &month, int person)
    {
        m_insert.addBindValue(month);
        m_insert.addBindValue(person);
        m_insert.addBindValue(QStringLiteral("Служител %1").arg(person));
        m_insert.addBindValue(QStringLiteral("75%1").arg(person, 8, 10, QLatin1Char('0')));
        m_insert.addBindValue(600.0 + person);
        m_insert.addBindValue(600.0 + person);
        m_insert.addBindValue(480.0 + person);
        if (!m_insert.exec())
            throw std::runtime_error("insert failed");
    }

private:
    QSqlQuery m_insert;
};
