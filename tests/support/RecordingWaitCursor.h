#pragma once

#include <QStringList>

#include "IWaitCursor.h"

// A wait cursor for tests: records every show and restore in order ("show",
// "restore") and the depth still shown. Installed for its own lifetime.
class RecordingWaitCursor final : public IWaitCursor
{
public:
    RecordingWaitCursor();
    ~RecordingWaitCursor() override;

    void Show() override;
    void Restore() override;

    const QStringList &calls() const { return m_calls; }
    int depth() const { return m_depth; }
    // The deepest nesting reached.
    int maxDepth() const { return m_maxDepth; }

private:
    QStringList m_calls;
    int m_depth = 0;
    int m_maxDepth = 0;
    IWaitCursor *m_previous;
};
