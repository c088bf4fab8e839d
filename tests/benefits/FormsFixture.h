#pragma once

#include <memory>

#include <QApplication>
#include <QTemporaryDir>

#include "IObezEditDialog.h"
#include "PastMonthsFixture.h"
#include "ProgramFolder.h"
#include "TDataMod.h"
#include "TDolmOperator.h"
#include "TObezOptionsForms.h"

// The benefit windows on the fixture's firm folder: a data module with that folder
// open, the real engine and a recording preview installed as DataMod(); no edit
// window and no options windows installed unless a test installs them.
class FormsFixture : public PastMonthsFixture
{
protected:
    void SetUp() override
    {
        PastMonthsFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_program.isValid());
        SetProgramFolder(m_program.path() + QLatin1Char('/'));
        m_dataMod = std::make_unique<TDataMod>();
        m_dataMod->SetPreviewFactory([this] {
            auto owned = std::make_unique<RecordingPreview>();
            preview = owned.get();
            return owned;
        });
        SetDataMod(m_dataMod.get());
        ASSERT_TRUE(m_dataMod->OpenDataFolder(folder()));
        m_dataMod->SetOperator(std::make_unique<TDolmOperator>(db()));
        m_previousEditFactory = SetObezEditDialogFactory(nullptr);
        m_previousOptionsForms = SetObezOptionsForms(nullptr);
    }

    void TearDown() override
    {
        SetObezOptionsForms(m_previousOptionsForms);
        SetObezEditDialogFactory(m_previousEditFactory);
        SetDataMod(nullptr);
        m_dataMod.reset();
        SetProgramFolder(QString());
        PastMonthsFixture::TearDown();
    }

    RecordingPreview &recordingPreview()
    {
        m_dataMod->prw1();
        return *preview;
    }

    RecordingPreview *preview = nullptr;

private:
    QTemporaryDir m_program;
    std::unique_ptr<TDataMod> m_dataMod;
    IObezEditDialogFactory *m_previousEditFactory = nullptr;
    TObezOptionsForms *m_previousOptionsForms = nullptr;
};
