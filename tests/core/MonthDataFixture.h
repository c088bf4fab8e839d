/*
 * Gives tests a data module opened on an empty folder, with an engine whose answers are fixed or
 * held in memory. Month rows go through the database: addMonth inserts them, and column and
 * monthRows read back what the code under test left there. Pay-date records bypass the database
 * and sit in the engine's map, where a test can seed them and inspect each store. SetUp has to
 * finish before any helper is used, since they all reach through the module or the engine it
 * installs.
 */
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include "DataModFixture.h"
#include "MonthKey.h"
#include "StandInEngine.h"
#include "TMesecInfo.h"

// A mouse press on a widget at a point.
inline void pressMouse(QWidget *widget, const QPoint &point, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), widget->mapToGlobal(QPointF(point)), button, button,
                      Qt::NoModifier);
    // sendEvent delivers before it returns, so a check on the next line already sees the effect of
    // the press. The event stays owned here, which is why it can live on the stack.
    QCoreApplication::sendEvent(widget, &press);
}

// An engine whose statutory minimum wage is 240 in every month and whose month
// records live in a map, recording every record stored.
class MonthDataEngine final : public StandInEngine
{
public:
    Currency StatutoryMRZ(int, int) override { return Currency::fromInt(240); }
    void GetMesecInfo(int Year, int Month, TMesecInfo &Info) override
    {
        // Looked up with find rather than operator[], so asking for an unknown month adds no
        // record. Info is then reset to a default record and keeps nothing the caller had in it.
        const auto found = records.find({Year, Month});
        Info = found == records.end() ? TMesecInfo() : found->second;
    }
    void SaveMesecInfo(int Year, int Month, const TMesecInfo &Info) override
    {
        // The map keeps only the latest record of a month, while saved grows with each store, so a
        // test can count the writes.
        records[{Year, Month}] = Info;
        saved.push_back(Info);
    }

    std::map<std::pair<int, int>, TMesecInfo> records;
    std::vector<TMesecInfo> saved;
};

// A data module with a fresh firm folder open and the engine above installed.
class MonthDataFixture : public DataModFixture
{
protected:
    void SetUp() override
    {
        DataModFixture::SetUp();
        firm = path(QStringLiteral("Firm"));
        ASSERT_TRUE(QDir().mkpath(firm));
        ASSERT_TRUE(dataMod->OpenDataFolder(firm));
        auto owned = std::make_unique<MonthDataEngine>();
        // The plain pointer is taken before the move empties owned. The module owns the engine
        // from then on, so the pointer is good only while that engine stays installed.
        engine = owned.get();
        dataMod->SetOperator(std::move(owned));
    }

    FolderDb db() const { return dataMod->Db(); }

    void addMonth(const QDate &month, quint32 bits, double mrz)
    {
        // BrDni goes in as 0 whatever the bits say, so a right count seen later must have been
        // worked out and not read from this row.
        db().exec(QStringLiteral("insert into dolmExt (Godina_Mesec, ObBrDni, BrDni, MRZ, VidKlas, RabDniBits) "
                                 "values (?, ?, ?, ?, 2, ?)"),
                  {MonthKey(month), month.daysInMonth(), 0, mrz, qint64(bits)});
    }
    QVariant column(const QDate &month, const char *name) const
    {
        // A column name cannot be bound as a parameter, so it is put into the statement text; the
        // month key is bound.
        return db().scalar(QStringLiteral("select %1 from dolmExt where Godina_Mesec=?").arg(QLatin1String(name)),
                           {MonthKey(month)});
    }
    int monthRows() const { return db().scalar(QStringLiteral("select count(*) from dolmExt")).toInt(); }

    QString firm;
    MonthDataEngine *engine = nullptr;
};
