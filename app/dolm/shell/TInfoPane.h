#pragma once

#include <functional>

// The refresh routine of one page of the information bar; empty after creation.
class TInfoPane
{
public:
    TInfoPane() = default;
    void SetRefresh(std::function<void()> refresh) { m_refresh = std::move(refresh); }
    bool HasRefresh() const { return bool(m_refresh); }
    // Runs the routine when one is set.
    void Refresh() const
    {
        if (m_refresh)
            m_refresh();
    }

private:
    std::function<void()> m_refresh;
};
