#pragma once

#include <QDate>
#include <QString>

#include <gtest/gtest.h>

#include "ContractsFixture.h"
#include "DataModOperator.h"
#include "DataSet.h"
#include "PayrollRowBuilder.h"
#include "TDolmOperator.h"
#include "TFirmaInfo.h"

// Art. 62 notifications on the contracts' firm folder (the data module open, the
// real engine installed), with the firm's BULSTAT 121212121 and activity code 6201,
// and helpers for notifications and payroll rows.
class Uv62Fixture : public ContractsFixture
{
protected:
    void SetUp() override
    {
        ContractsFixture::SetUp();
        if (HasFatalFailure())
            return;
        TFirmaInfo firm;
        Operator().GetFirmaInfo(firm);
        firm.Bulstat = QStringLiteral("121212121");
        firm.NKID2008 = QStringLiteral("6201");
        Operator().SaveFirmaInfo(firm);
    }

    void TearDown() override
    {
        row.close();
        ContractsFixture::TearDown();
    }

    // A stored notification; the columns given replace the defaults. Its ID.
    int addNotification(const QVariantMap &columns = {})
    {
        QVariantMap values{{QStringLiteral("KodKor"), 0},
                           {QStringLiteral("TipDoc"), 1},
                           {QStringLiteral("IsLn4"), 0},
                           {QStringLiteral("EGN"), QStringLiteral("7501011234")},
                           {QStringLiteral("FirstName"), QStringLiteral("Иван")},
                           {QStringLiteral("SurName"), QStringLiteral("Петров")},
                           {QStringLiteral("Family"), QStringLiteral("Иванов")},
                           {QStringLiteral("DogOsnov"), 1},
                           {QStringLiteral("DogDate"), QStringLiteral("2009-02-03")},
                           {QStringLiteral("DogVuznagr"), 850.0},
                           {QStringLiteral("ID_NKPD"), QStringLiteral("24110001")},
                           {QStringLiteral("ImeDluj"), QStringLiteral("Счетоводител")},
                           {QStringLiteral("ID_NKID"), QStringLiteral("6920")}};
        for (auto it = columns.begin(); it != columns.end(); ++it)
            values.insert(it.key(), it.value());
        InsertRecord(db(), QStringLiteral("dolmUv62"), values);
        return db().scalar(QStringLiteral("select max(ID) from dolmUv62")).toInt();
    }

    // Stores a payroll row of the month and opens `row` on the rows of that month,
    // positioned on the new one.
    int addRow(const QDate &month, const QString &ime, const QString &egn, int uv62 = 0)
    {
        const int id = PayrollRowBuilder(month, 1 + db().scalar(QStringLiteral("select count(*) from dolmVedom")).toInt())
                           .ime(ime)
                           .egn(egn)
                           .vuznagr(1100.0)
                           .set(QStringLiteral("Uv62"), uv62)
                           .store(db());
        row.close();
        row.setDatabase(db());
        row.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("Godina_mesec=?"),
                         {month.toString(Qt::ISODate)}, QStringLiteral("nomer"));
        row.open();
        row.last();
        return id;
    }

    int storedUv62OfRow(int rowId) const
    {
        return scalar(QStringLiteral("select Uv62 from dolmVedom where rowid=?"), {rowId}).toInt();
    }

    DataSet row;
};
