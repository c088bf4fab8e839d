#pragma once

#include <QString>
#include <QtGlobal>

// What the uploader shows while it sends: the status line, the progress bar and the
// speed line. The window implements it; the engine never sees a widget. Every call
// comes on the main thread.
class IUploadView
{
public:
    virtual ~IUploadView() = default;

    virtual void setStatusText(const QString &text) = 0;
    virtual void setProgressMaximum(qint64 maximum) = 0;
    virtual void setProgressPosition(qint64 position) = 0;
    virtual void setSpeedText(const QString &text) = 0;
};
