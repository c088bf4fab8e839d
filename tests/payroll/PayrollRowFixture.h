#pragma once

#include <initializer_list>
#include <memory>
#include <utility>

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "DataSet.h"
#include "DayBits.h"
#include "OperatorFixture.h"
#include "PayrollRowBuilder.h"

// Column values of a payroll row by name, for the builders below.
inline QVariantMap cols(std::initializer_list<std::pair<const char *, QVariant>> values)
{
    QVariantMap map;
    for (const auto &[name, value] : values)
        map.insert(QString::fromLatin1(name), value);
    return map;
}

// The engine on a fresh firm folder, with payroll rows and month data made by small
// builders: a row is inserted with the given columns (the required ones filled in),
// and opened as the one-row dataset the services take.
class PayrollRowFixture : public OperatorFixture
{
protected:
    static constexpr const char *s_egn = "7501011234";

    // A payroll row of the month (its first day) with the columns; returns its ID.
    int addRow(const QDate &month, const QVariantMap &columns = {})
    {
        return PayrollRowBuilder(month, ++m_nomer)
            .ownersSheet(false)
            .ime(QStringLiteral("Иван Петров"))
            .vid(0)
            .egn(QString::fromLatin1(s_egn))
            .set(columns)
            .store(db());
    }

    // The row of the ID as a live query positioned on it.
    std::unique_ptr<DataSet> openRow(int id)
    {
        auto row = std::make_unique<DataSet>(db());
        row->setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("ID=?"), {id});
        row->open();
        EXPECT_EQ(row->recordCount(), 1);
        return row;
    }

    // A row made and opened at once.
    std::unique_ptr<DataSet> makeRow(const QDate &month, const QVariantMap &columns = {})
    {
        return openRow(addRow(month, columns));
    }

    // Month data with Monday to Friday as working days.
    void addWeekdayMonth(int year, int month)
    {
        addMonth(year, month, DefaultWorkDayBits(QDate(year, month, 1)), 240.0);
    }

    QVariant column(int id, const QString &name)
    {
        return scalar(QStringLiteral("select %1 from dolmVedom where ID=?").arg(name), {id});
    }

private:
    int m_nomer = 0;
};
