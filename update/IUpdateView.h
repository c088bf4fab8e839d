#pragma once

#include <QString>

// How the update engine shows its progress, without widgets: the status label, the
// progress bar, the check list of files, the readme text and the speed label. Any
// part may be absent (has() says which); the engine then leaves it alone.
class IUpdateView
{
public:
    enum class Part { StatusLabel, Bar, FileList, Readme, SpeedLabel };

    virtual ~IUpdateView() = default;
    virtual bool has(Part part) const = 0;

    virtual void setStatusText(const QString &text) = 0;
    virtual void setStatusVisible(bool visible) = 0;

    virtual void setBarMarquee(bool on) = 0;
    virtual void setBarMaximum(qint64 maximum) = 0;
    virtual void setBarPosition(qint64 position) = 0;
    virtual void setBarVisible(bool visible) = 0;

    virtual void clearFiles() = 0;
    virtual void addFile(const QString &text) = 0;
    virtual void selectFile(int index) = 0;
    virtual void tickFile(int index) = 0;
    virtual void setFilesVisible(bool visible) = 0;

    virtual void setReadmeText(const QString &text) = 0;
    virtual void setReadmeVisible(bool visible) = 0;

    virtual void setSpeedText(const QString &text) = 0;

    // Lets the window handle pending events (the cancel button).
    virtual void processEvents() = 0;
};
