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
#include "Uv62Rows.h"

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
    int addNotification(const QVariantMap &columns = {}) { return InsertUv62(db(), columns); }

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
