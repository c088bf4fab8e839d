#pragma once

#include <memory>

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ICopyWindow.h"
#include "IDeclFolderChooser.h"
#include "IWaitingForm.h"
#include "TIniFile.h"

// Fakes for the copies of declaration files.

// A progress bar of a copy window that keeps its state.
class FakeCopyBar final : public IWaitingForm
{
public:
    void Show() override {}
    void SetStatus(const QString &text) override { m_status = text; }
    void SetPosition(int position) override { m_position = position; }
    int Position() const override { return m_position; }
    QString Status() const override { return m_status; }

private:
    int m_position = 0;
    QString m_status;
};

// Copy windows that show nothing and keep their bars' state.
class SilentCopyWindows final : public ICopyWindowFactory
{
    class Window final : public ICopyWindow
    {
    public:
        void Show() override {}
        IWaitingForm &pb_all() override { return m_all; }
        IWaitingForm &pb_file() override { return m_file; }

    private:
        FakeCopyBar m_all;
        FakeCopyBar m_file;
    };

public:
    std::unique_ptr<ICopyWindow> create(bool) override { return std::make_unique<Window>(); }
};

// A chooser of the copy's target that records its calls and answers the root with
// the file name, or the answer set (an empty text: the clerk cancelled).
class AnsweringChooser final : public IDeclFolderChooser
{
public:
    QString ChooseSubdir(const QString &Root, const QString &FileName) override
    {
        calls << Root + QLatin1Char('|') + FileName;
        return answer.isNull() ? Root + FileName : answer;
    }
    QString answer;
    QStringList calls;
};

// A temporary current folder whose "dolm.ini" names its subfolder "dekl/" as the
// declaration folder, for the object's lifetime.
class DeclFolderWorkDir
{
public:
    DeclFolderWorkDir() : m_saved(QDir::currentPath())
    {
        EXPECT_TRUE(m_work.isValid());
        EXPECT_TRUE(QDir::setCurrent(m_work.path()));
        EXPECT_TRUE(QDir().mkpath(dekl()));
        TIniFile(m_work.filePath(QStringLiteral("dolm.ini")))
            .WriteString(QStringLiteral("Dekl"), QStringLiteral("Dir"), dekl());
    }
    ~DeclFolderWorkDir() { QDir::setCurrent(m_saved); }
    DeclFolderWorkDir(const DeclFolderWorkDir &) = delete;
    DeclFolderWorkDir &operator=(const DeclFolderWorkDir &) = delete;

    // The declaration folder, ending with "/".
    QString dekl() const { return m_work.filePath(QStringLiteral("dekl")) + QLatin1Char('/'); }

private:
    QTemporaryDir m_work;
    QString m_saved;
};
