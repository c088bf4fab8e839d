#pragma once

#include <memory>

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FolderDb.h"
#include "ProgramFolder.h"
#include "Regions.h"
#include "TDataMod.h"
#include "TDolmOperator.h"

// The program's data module on a firm folder, with the real engine installed as
// DataMod(), a program folder of its own and the region list filled, until close()
// (or the end of the object) takes all of it away again.
class FolderDataMod
{
public:
    FolderDataMod() = default;
    FolderDataMod(const FolderDataMod &) = delete;
    FolderDataMod &operator=(const FolderDataMod &) = delete;
    ~FolderDataMod() { close(); }

    // Opens the folder; a failure is a fatal failure of the test.
    void open(const QString &folder, const FolderDb &db)
    {
        ASSERT_TRUE(m_program.isValid());
        SetProgramFolder(m_program.path() + QLatin1Char('/'));
        m_dataMod = std::make_unique<TDataMod>();
        SetDataMod(m_dataMod.get());
        ASSERT_TRUE(m_dataMod->OpenDataFolder(folder));
        m_dataMod->SetOperator(std::make_unique<TDolmOperator>(db));
        FillRegions();
    }

    void close()
    {
        if (!m_dataMod)
            return;
        RegionList().clear();
        SetDataMod(nullptr);
        m_dataMod.reset();
        SetProgramFolder(QString());
    }

private:
    QTemporaryDir m_program;
    std::unique_ptr<TDataMod> m_dataMod;
};
