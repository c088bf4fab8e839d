/*
 * Keeps what the updater tells its view in one ordered list of text lines, so a test can check
 * both that a call came and which came first. The readme text is stored apart from that list, and
 * bar positions and speed texts are dropped. The event hook runs inside the updater's own event
 * pass, which lets a test act in the middle of a run.
 */
#pragma once

#include <functional>

#include <QStringList>

#include "IUpdateView.h"

// An update view for the tests: has every part, records the calls as text lines
// ("status:...", "file+:...", "tick:0", ...) and runs a hook on every event pass.
class RecordingUpdateView final : public IUpdateView
{
public:
    bool has(Part) const override { return true; }
    void setStatusText(const QString &text) override { calls << QStringLiteral("status:") + text; }
    // A bool goes through arg() as a number, so the line reads "statusVisible:1" or
    // "statusVisible:0".
    void setStatusVisible(bool visible) override { calls << QStringLiteral("statusVisible:%1").arg(visible); }
    void setBarMarquee(bool on) override { calls << QStringLiteral("marquee:%1").arg(on); }
    void setBarMaximum(qint64 maximum) override { calls << QStringLiteral("max:%1").arg(maximum); }
    void setBarPosition(qint64) override {}
    void setBarVisible(bool visible) override { calls << QStringLiteral("barVisible:%1").arg(visible); }
    void clearFiles() override { calls << QStringLiteral("clear"); }
    void addFile(const QString &text) override { calls << QStringLiteral("file+:") + text; }
    void selectFile(int index) override { calls << QStringLiteral("select:%1").arg(index); }
    void tickFile(int index) override { calls << QStringLiteral("tick:%1").arg(index); }
    void setFilesVisible(bool visible) override { calls << QStringLiteral("filesVisible:%1").arg(visible); }
    void setReadmeText(const QString &text) override { readme = text; }
    void setReadmeVisible(bool visible) override { calls << QStringLiteral("readmeVisible:%1").arg(visible); }
    void setSpeedText(const QString &) override {}
    void processEvents() override
    {
        // Calling an empty std::function throws, so a test that needs no hook can leave it unset.
        if (onEvents)
            onEvents();
    }

    QStringList calls;
    QString readme;
    std::function<void()> onEvents;
};
