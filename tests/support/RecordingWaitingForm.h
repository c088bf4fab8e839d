#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "IWaitingForm.h"

// A progress-window factory for tests: records every window it made with its
// arguments, the statuses and positions it went through and whether it is still
// alive. Installed for its own lifetime.
class RecordingWaitingFormFactory final : public IWaitingFormFactory
{
public:
    struct Record {
        QString title;
        bool disableOthers = false;
        bool showBar = false;
        int max = 0;
        bool shown = false;
        bool alive = true;
        QStringList statuses;
        std::vector<int> positions;
        std::vector<int> maxima; // every SetMax, in order
    };

    RecordingWaitingFormFactory();
    ~RecordingWaitingFormFactory() override;

    std::unique_ptr<IWaitingForm> create(const QString &title, bool disableOthers, bool showBar,
                                         int max) override;

    const std::vector<std::shared_ptr<Record>> &windows() const { return m_windows; }

private:
    std::vector<std::shared_ptr<Record>> m_windows;
    IWaitingFormFactory *m_previous;
};
