#pragma once

#include <functional>
#include <memory>

#include <QDate>
#include <QDir>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "DataModFixture.h"
#include "DataSet.h"
#include "DayBits.h"
#include "MonthKey.h"
#include "PayrollRowBuilder.h"
#include "TDolmOperator.h"
#include "VedomSheetFixture.h"

// Valid EGNs of three persons.
inline const QString s_egnA = QStringLiteral("7501011232");
inline const QString s_egnB = QStringLiteral("8002020020");
inline const QString s_egnC = QStringLiteral("6503030030");

// The engine with a hook before every row recalculation (counted from 1), for
// failures injected midway.
class HookedOperator : public TDolmOperator
{
public:
    using TDolmOperator::TDolmOperator;
    void RecalcRow(DataSet &Row, int Year, int Month, bool Silent) override
    {
        ++calls;
        if (beforeRecalc)
            beforeRecalc(calls, Row);
        TDolmOperator::RecalcRow(Row, Year, Month, Silent);
    }
    int calls = 0;
    std::function<void(int, DataSet &)> beforeRecalc;
};

// A data module on a fresh firm folder with the real engine (a HookedOperator) and
// month data (Monday to Friday, minimum wage 240) from January to August 2011.
class PayrollMonthsFixture : public DataModFixture
{
protected:
    const QDate feb{2011, 2, 1}, march{2011, 3, 1}, april{2011, 4, 1}, may{2011, 5, 1}, june{2011, 6, 1};
    const QString egnA = s_egnA, egnB = s_egnB, egnC = s_egnC;

    void SetUp() override
    {
        DataModFixture::SetUp();
        if (HasFatalFailure())
            return;
        const QString firm = firmFolder();
        ASSERT_TRUE(QDir().mkpath(firm));
        ASSERT_TRUE(dataMod->OpenDataFolder(firm));
        installOperator();
        for (int month = 1; month <= 8; ++month)
            addWeekdayMonth(2011, month);
        sink.clear();
    }

    QString firmFolder() const { return path(QStringLiteral("Firm")); }

    void installOperator()
    {
        auto engine = std::make_unique<HookedOperator>(dataMod->Db());
        hooked = engine.get();
        dataMod->SetOperator(std::move(engine));
    }

    FolderDb db() const { return dataMod->Db(); }
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const { return db().scalar(sql, binds); }

    void addWeekdayMonth(int year, int month)
    {
        const QDate first(year, month, 1);
        db().exec(QStringLiteral("insert into dolmExt (Godina_Mesec, ObBrDni, BrDni, MRZ, VidKlas, RabDniBits) "
                                 "values (?, ?, 0, 240, 2, ?)"),
                  {MonthKey(first), first.daysInMonth(), qint64(DefaultWorkDayBits(first))});
    }

    // A stored payroll row: an employee of category 2 with 8 hours and a wage of 1000
    // unless the columns say otherwise; returns its ID.
    int storeRow(const QDate &month, int nomer, const QString &egn, const QVariantMap &columns = {})
    {
        return PayrollRowBuilder(month, nomer)
            .ime(QStringLiteral("Служител ") + egn.right(3))
            .egn(egn)
            .chasa(8)
            .vuznagr(1000)
            .otrDni(23)
            .set(columns)
            .store(db());
    }

    // A benefit record of the person and month (sick leave, kind 1), bound to a row or not.
    int storeRecord(const QDate &month, const QString &egn, const QVariant &vedomId = QVariant())
    {
        db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, BrDni, Suma, VedomID) "
                                 "values (?, ?, 1, 2, 10, ?)"),
                  {MonthKey(month), egn, vedomId});
        return scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    }

    // A month-bound family member of the person.
    void storeFamilyMember(const QDate &month, const QString &egn)
    {
        db().exec(QStringLiteral("insert into dolmDeca (Sluj_EGN, BirthDate, Rez4, Rez3, Godina_mesec) "
                                 "values (?, '1990-01-01', 1, 'Съпруга', ?)"),
                  {egn, MonthKey(month)});
    }

    // Every row of the table with every column, in rowid order, for comparing whole
    // contents.
    QStringList dump(const QString &table) const
    {
        DataSet all(db());
        all.setSql(QStringLiteral("select * from %1 order by rowid").arg(table));
        all.open();
        QStringList lines;
        for (all.first(); !all.eof(); all.next()) {
            QStringList cells;
            for (int i = 0; i < all.fieldCount(); ++i)
                cells << all.field(i).fieldName() + QLatin1Char('=')
                             + (all.field(i).isNull() ? QStringLiteral("<null>") : all.field(i).asString());
            lines << cells.join(QLatin1Char('|'));
        }
        return lines;
    }
    QStringList dumpAll() const
    {
        QStringList all;
        for (const char *table : {"dolmVedom", "dolmObez", "dolmDeca", "dolmDosie"})
            all << QString::fromLatin1(table) << dump(QString::fromLatin1(table));
        return all;
    }

    // The persons' EGNs of the month's rows in number order, with their numbers: "EGN#n".
    QStringList monthRows(const QDate &month) const
    {
        DataSet rows(db());
        rows.setSql(QStringLiteral("select EGN, nomer from dolmVedom where godina_mesec=? order by vid=1, nomer"),
                    {MonthKey(month)});
        rows.open();
        QStringList list;
        for (rows.first(); !rows.eof(); rows.next())
            list << rows.fieldByName(QStringLiteral("EGN")).asString() + QLatin1Char('#')
                        + rows.fieldByName(QStringLiteral("nomer")).asString();
        return list;
    }
    QVariant value(const QDate &month, const QString &egn, const QString &column, int vid = 2) const
    {
        return scalar(QStringLiteral("select %1 from dolmVedom where godina_mesec=? and EGN=? and vid=?").arg(column),
                      {MonthKey(month), egn, vid});
    }

    HookedOperator *hooked = nullptr;
};
