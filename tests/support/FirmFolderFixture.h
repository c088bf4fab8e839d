#pragma once

#include <memory>

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FolderDb.h"

// A test with a fresh firm data folder: a temporary folder whose whole catalogue
// was created by InitializeTables, with its connection open. The connection is
// closed and the recorded upgrade steps are cleared after the test.
class FirmFolderFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The data folder, ending with "/".
    const QString &folder() const { return m_folder; }
    const FolderDb &db() const { return m_db; }

    // Rows of a table (0 for a table that does not exist).
    int rowCount(const QString &table) const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    FolderDb m_db;
};
