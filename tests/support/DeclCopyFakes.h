#pragma once

#include <memory>

#include <QString>
#include <QStringList>

#include "ICopyWindow.h"
#include "IDeclFolderChooser.h"
#include "IWaitingForm.h"

// Fakes for the copies of declaration files.

// Copy windows that show nothing and keep their bars' state, for tests of the
// copies of declaration files.
class SilentCopyWindows final : public ICopyWindowFactory
{
    class Bar final : public IWaitingForm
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

    class Window final : public ICopyWindow
    {
    public:
        void Show() override {}
        IWaitingForm &pb_all() override { return m_all; }
        IWaitingForm &pb_file() override { return m_file; }

    private:
        Bar m_all;
        Bar m_file;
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
