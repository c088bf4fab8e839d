#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "FolderDb.h"
#include "InsertRecord.h"
#include "MonthKey.h"

// A payroll row (dolmVedom) to store. It starts with the columns every row needs: the
// month (its first day), the number, the name "Иван Петров", category 2 and the EGN
// 7501011234; the named setters and set() change or add columns. A column is named
// without regard to case, as the database does, so a change replaces the value of the
// column whatever spelling set it first.
class PayrollRowBuilder
{
public:
    PayrollRowBuilder(const QDate &month, int nomer)
    {
        set(QStringLiteral("godina_mesec"), MonthKey(month));
        set(QStringLiteral("nomer"), nomer);
        set(QStringLiteral("ime"), QStringLiteral("Иван Петров"));
        set(QStringLiteral("Vid"), 2);
        set(QStringLiteral("EGN"), QStringLiteral("7501011234"));
    }

    PayrollRowBuilder &ime(const QString &name) { return set(QStringLiteral("ime"), name); }
    PayrollRowBuilder &egn(const QString &egn) { return set(QStringLiteral("EGN"), egn); }
    PayrollRowBuilder &vid(int vid) { return set(QStringLiteral("Vid"), vid); }
    // IsSobst: a row of the owners' sheet or of the payroll sheet; unset unless given.
    PayrollRowBuilder &ownersSheet(bool owners) { return set(QStringLiteral("IsSobst"), owners ? 1 : 0); }
    // The days worked (OtrDni) and the hours of the working day (Chasa).
    PayrollRowBuilder &otrDni(int days) { return set(QStringLiteral("OtrDni"), days); }
    PayrollRowBuilder &chasa(int hours) { return set(QStringLiteral("Chasa"), hours); }
    PayrollRowBuilder &vuznagr(const QVariant &wage) { return set(QStringLiteral("Vuznagr"), wage); }
    // A worker of the payroll sheet with a wage of 800 for days of 8 hours who worked the
    // days, which count as insured service too, and is insured for the insolvency fund.
    PayrollRowBuilder &worker(int otrDni)
    {
        return ownersSheet(false)
            .otrDni(otrDni)
            .set(QStringLiteral("BrDniStaz"), otrDni)
            .chasa(8)
            .vuznagr(800.0)
            .set(QStringLiteral("Falit_VnasqLi"), 1);
    }

    PayrollRowBuilder &set(const QString &column, const QVariant &value)
    {
        for (auto it = m_values.begin(); it != m_values.end();) {
            if (it.key().compare(column, Qt::CaseInsensitive) == 0)
                it = m_values.erase(it);
            else
                ++it;
        }
        m_values.insert(column, value);
        return *this;
    }

    PayrollRowBuilder &set(const QVariantMap &columns)
    {
        for (auto it = columns.begin(); it != columns.end(); ++it)
            set(it.key(), it.value());
        return *this;
    }

    const QVariantMap &values() const { return m_values; }

    // Stores the row, every value bound; returns its ID.
    int store(const FolderDb &db) const
    {
        InsertRecord(db, QStringLiteral("dolmVedom"), m_values);
        return db.scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    }

private:
    QVariantMap m_values;
};
