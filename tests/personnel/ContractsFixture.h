#pragma once

#include <memory>

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FolderDataMod.h"
#include "OperatorFixture.h"
#include "TDolmOperator.h"

// Performers and civil contracts on a fresh firm folder: a data module with the
// folder open and the real engine installed as DataMod(), the region list filled,
// and month data (minimum wage 270) for 2007 to 2012.
class ContractsFixture : public OperatorFixture
{
protected:
    void SetUp() override
    {
        OperatorFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_dataMod.open(folder(), db());
        if (HasFatalFailure())
            return;
        for (QDate m(2007, 1, 1); m.year() <= 2012; m = m.addMonths(1))
            addMonth(m.year(), m.month(), 0xFFFFF, 270);
    }

    void TearDown() override
    {
        m_dataMod.close();
        OperatorFixture::TearDown();
    }

    // A performer born in 1970; its ID.
    int addPerformer(const QString &ime = QStringLiteral("Петър"), bool disabled = false, int typeOsig = 0)
    {
        db().exec(QStringLiteral("insert into dolmNom (Type, Ime, Prezime, Familia, EGN, IsLN4, TypeOsig, aInv) "
                                 "values (1, ?, 'Иванов', 'Петров', '7001011234', 0, ?, ?)"),
                  {ime, typeOsig, disabled});
        return scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    }

    // A contract of the performer with one part per month of its period, each of the sum.
    void addContract(int nomer, const QDate &data, const QDate &krai, int izpID, double monthSum = 100)
    {
        int months = 0;
        for (QDate m(data.year(), data.month(), 1); m <= krai; m = m.addMonths(1)) {
            db().exec(QStringLiteral("insert into dolmGDMesec (Godina_mesec, DogID, Godina, Mesec, SumaMesec, "
                                     "Obl_4ast, ImaDrDohodi) values (?, ?, ?, ?, ?, ?, 0)"),
                      {m.toString(Qt::ISODate), nomer, data.year(), m.month(), monthSum, monthSum});
            ++months;
        }
        db().exec(QStringLiteral("insert into dolmGD (Godina, Nomer, Godina_mesec, Data, Miasto, IzpID, IzpIme, "
                                 "DataKrai, Proc_Priznati, SumaDogovor, Obl_4ast, Meseci_Broi, Predmet) "
                                 "values (?, ?, ?, ?, 'София', ?, 'Петър Иванов Петров', ?, 25, ?, ?, ?, 'Ремонт')"),
                  {data.year(), nomer, data.toString(Qt::ISODate), data.toString(Qt::ISODate), izpID,
                   krai.toString(QStringLiteral("yyyy-MM-dd 00:00:00")), monthSum * months, monthSum * months,
                   months});
    }

    // Every row of a table as text, to compare before and after.
    QStringList contents(const QString &table) const
    {
        QStringList rows;
        QSqlQuery query = db().exec(QStringLiteral("select * from %1 order by rowid").arg(table));
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i)
                values << query.value(i).toString();
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }

    // The month rows of a contract as "yyyy-MM:sum".
    QStringList partsOf(int godina, int nomer) const
    {
        QStringList parts;
        QSqlQuery query = db().exec(QStringLiteral("select Godina_mesec, SumaMesec from dolmGDMesec "
                                                   "where Godina=? and DogID=? order by Godina_mesec"),
                                    {godina, nomer});
        while (query.next())
            parts << query.value(0).toString().left(7) + QLatin1Char(':') + query.value(1).toString();
        return parts;
    }

private:
    FolderDataMod m_dataMod;
};
