#pragma once

#include <memory>

#include <QDate>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>

#include <gtest/gtest.h>

#include "FirmFolderFixture.h"
#include "FirmNames.h"
#include "FolderDb.h"
#include "InitializeTables.h"
#include "RecordingMessageSink.h"
#include "TDolmOperator.h"

// The calculation object on a fresh firm data folder ("Firm", the folder of
// FirmFolderFixture), without a data module. openFolder() moves the engine to another
// firm folder (created with the whole catalogue when missing) the way the data module
// does when it opens one: another folder gets an engine of its own, the same folder
// marks the firm data stale; either way the firm's captions are read again.
// makeOperator() makes the engine; a test overrides it to put a subclass in place.
class OperatorFixture : public FirmFolderFixture
{
protected:
    void SetUp() override
    {
        FirmFolderFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_others.isValid());
        m_name = QStringLiteral("Firm");
        m_db = FirmFolderFixture::db();
        readCaptions();
        m_op = makeOperator(m_db);
    }

    void TearDown() override
    {
        m_op.reset();
        m_db = FolderDb();
        for (const QString &folder : m_otherFolders)
            FolderDb::close(folder);
        FirmFolderFixture::TearDown();
    }

    virtual std::unique_ptr<TDolmOperator> makeOperator(const FolderDb &db)
    {
        return std::make_unique<TDolmOperator>(db, captionsSource());
    }

    // The firm's captions as the data module keeps them: read at each opening.
    TFirmCaptionsSource captionsSource()
    {
        return [this] { return m_captions; };
    }

    bool openFolder(const QString &name)
    {
        if (name != m_name) {
            FolderDb db;
            if (name == QStringLiteral("Firm")) {
                db = FirmFolderFixture::db();
            } else {
                const QString folder = m_others.filePath(name) + QLatin1Char('/');
                if (!QDir().mkpath(folder))
                    return false;
                InitializeTables(folder);
                db = FolderDb(folder);
                if (!m_otherFolders.contains(folder))
                    m_otherFolders << folder;
            }
            m_op.reset();
            m_name = name;
            m_db = db;
            m_op = makeOperator(m_db);
        }
        m_op->MarkFirmaStale();
        readCaptions();
        return true;
    }

    TDolmOperator &op() { return *m_op; }
    // The database of the engine's folder.
    FolderDb db() const { return m_db; }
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

    RecordingMessageSink sink;

private:
    void readCaptions()
    {
        m_captions.Name = FirmNameOrFolder(m_db.database(), m_db.folder());
        m_captions.Town = ReadFirmConfigText(m_db.database(), FirmTownConfigId);
    }

    QTemporaryDir m_others;
    QStringList m_otherFolders;
    QString m_name;
    FolderDb m_db;
    TFirmCaptions m_captions;
    std::unique_ptr<TDolmOperator> m_op;
};
