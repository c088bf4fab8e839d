#pragma once

#include <memory>

#include <QDate>
#include <QVariant>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "DataSet.h"
#include "FolderDataMod.h"
#include "MonthKey.h"
#include "SobstFixture.h"
#include "TDolmOperator.h"

// Owners of March 2011 (23 working days, Monday to Friday) on a fresh firm folder: a
// data module with the folder open and the real engine installed, the region list
// filled. storeOwner() stores an owner row that passes every check.
class SobstEditFixture : public SobstFixture
{
protected:
    void SetUp() override
    {
        SobstFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_dataMod.open(folder(), db());
        if (HasFatalFailure())
            return;
        addWeekdayMonth(2011, 3);
        sink.clear();
    }

    void TearDown() override
    {
        m_dataMod.close();
        SobstFixture::TearDown();
    }

    // The columns of an owner that passes the checks of March 2011.
    static QVariantMap validOwner()
    {
        return cols({{"Vid", 1},
                     {"IsSobst", 1},
                     {"EGN", egnAfter1960()},
                     {"ime", QStringLiteral("ИВАН ПЕТРОВ ИВАНОВ")},
                     {"Familia", QStringLiteral("ИВАНОВ")},
                     {"Iniciali", QStringLiteral("ИП")},
                     {"PostCode", 1000},
                     {"Oblast", QStringLiteral("СОФИЯ")},
                     {"Naseleno", QStringLiteral("СОФИЯ")},
                     {"Adres", QStringLiteral("УЛ. ОБОРИЩЕ 5")},
                     {"Vuznagr", 500},
                     {"Pod_Vid", 0},
                     {"CustOsnZap", 1}});
    }

    // An owner of March 2011 with the valid columns changed by the given ones; its ID.
    int storeOwner(const QVariantMap &changes = {}, int nomer = 0)
    {
        QVariantMap columns = validOwner();
        for (auto it = changes.begin(); it != changes.end(); ++it)
            columns.insert(it.key(), it.value());
        if (nomer)
            columns.insert(QStringLiteral("nomer"), nomer);
        return addRow(march, columns);
    }

    int ownerCount() const
    {
        return scalar(QStringLiteral("select count(*) from dolmVedom where vid = 1 and Godina_mesec = ?"),
                      {MonthKey(march)})
            .toInt();
    }
    int childCount() const
    {
        return scalar(QStringLiteral("select count(*) from dolmDeca where Rez4 = 0 or Rez4 is null")).toInt();
    }

    const QDate march = QDate(2011, 3, 1);

private:
    FolderDataMod m_dataMod;
};
