#pragma once

#include <memory>

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>

#include <gtest/gtest.h>

#include "FolderDb.h"
#include "ProgramFolder.h"
#include "RecordingMessageSink.h"
#include "TDataMod.h"
#include "TDolmOperator.h"

// A data module installed as DataMod() with the calculation object as its engine and
// a firm data folder ("Firm") open; the month cache is empty before and after each
// test. openFolder() opens another firm folder (created when missing).
class OperatorFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        const QString program = m_root.filePath(QStringLiteral("prog")) + QLatin1Char('/');
        const QString work = m_root.filePath(QStringLiteral("work"));
        ASSERT_TRUE(QDir().mkpath(program));
        ASSERT_TRUE(QDir().mkpath(work));
        m_savedCurrent = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(work));
        SetProgramFolder(program);
        dataMod = std::make_unique<TDataMod>();
        dataMod->SetOperatorFactory([] { return std::make_unique<TDolmOperator>(); });
        SetDataMod(dataMod.get());
        ASSERT_TRUE(openFolder(QStringLiteral("Firm")));
        op().DropMesecCache();
    }

    void TearDown() override
    {
        if (dataMod)
            dataMod->Operator().DropMesecCache();
        dataMod.reset();
        SetDataMod(nullptr);
        SetProgramFolder(QString());
        QDir::setCurrent(m_savedCurrent);
    }

    bool openFolder(const QString &name)
    {
        const QString folder = m_root.filePath(name);
        QDir().mkpath(folder);
        return dataMod->OpenDataFolder(folder);
    }

    TDolmOperator &op() { return Operator(); }
    FolderDb db() const { return dataMod->Db(); }
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const
    {
        return db().scalar(sql, binds);
    }

    // A dolmExt row of the month with the day bits and the minimum wage; BrDni 0.
    void addMonth(int year, int month, quint32 bits, double mrz, int vidKlas = 1,
                  const QVariant &izplatNa = QVariant())
    {
        db().exec(QStringLiteral("insert into dolmExt (Godina_Mesec, ObBrDni, BrDni, MRZ, VidKlas, "
                                 "RabDniBits, IzplatNa) values (?, ?, ?, ?, ?, ?, ?)"),
                  {QDate(year, month, 1).toString(Qt::ISODate), QDate(year, month, 1).daysInMonth(),
                   0, mrz, vidKlas, static_cast<qint64>(bits), izplatNa});
    }
    // Changes the month's row behind the engine's back (no cache is emptied).
    void setMonthBits(int year, int month, quint32 bits)
    {
        db().exec(QStringLiteral("update dolmExt set RabDniBits=? where Godina_Mesec=?"),
                  {static_cast<qint64>(bits), QDate(year, month, 1).toString(Qt::ISODate)});
    }

    QTemporaryDir m_root;
    QString m_savedCurrent;
    RecordingMessageSink sink;
    std::unique_ptr<TDataMod> dataMod;
};
