/*
 * Builds a temporary firm folder with its tables before each test and takes it down afterwards,
 * the folder itself last.
 */
#include "FirmFolderFixture.h"

#include <QVariant>

#include "InitializeTables.h"
#include "TRestInfo.h"

void FirmFolderFixture::SetUp()
{
    m_dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_dir->isValid());
    m_folder = m_dir->path() + QLatin1Char('/');
    ClearRestInfoSteps();
    InitializeTables(m_folder);
    m_db = FolderDb(m_folder);
}

void FirmFolderFixture::TearDown()
{
    // The handle is dropped before its connection closes; the folder name is still empty if SetUp
    // stopped early.
    m_db = FolderDb();
    if (!m_folder.isEmpty())
        FolderDb::close(m_folder);
    ClearRestInfoSteps();
    m_dir.reset();
}

int FirmFolderFixture::rowCount(const QString &table) const
{
    if (!m_db.tableExists(table))
        return 0;
    return m_db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(FolderDb::quoted(table)))
        .toInt();
}
