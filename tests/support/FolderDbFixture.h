#pragma once

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>

#include "FolderDb.h"

// A fresh firm folder with its database open; tables are made by the test with
// plain CREATE TABLE statements.
class FolderDbFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_db = FolderDb(m_dir.path());
    }
    void TearDown() override { FolderDb::close(m_dir.path()); }

    void exec(const QString &sql, const QVariantList &binds = {}) const { m_db.exec(sql, binds); }
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const
    {
        return m_db.scalar(sql, binds);
    }
    int count(const QString &table) const
    {
        return scalar(QStringLiteral("select count(*) from ") + table).toInt();
    }

    QTemporaryDir m_dir;
    FolderDb m_db;
};
