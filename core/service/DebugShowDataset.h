#pragma once

#include <functional>

class DataSet;

// Shows a dataset for the developer: a read-only table view of its rows in a modal
// window. The program with windows installs the view; core code calls
// DebugShowDataset, which does nothing outside debug mode or while no view is set.
using TShowDatasetHook = std::function<void(DataSet &)>;

// Installs the view; an empty one removes it. Returns the previous one.
TShowDatasetHook SetShowDatasetHook(TShowDatasetHook hook);

// Installs a view for one scope and restores the previous one.
class ScopedShowDatasetHook
{
public:
    explicit ScopedShowDatasetHook(TShowDatasetHook hook) : m_previous(SetShowDatasetHook(std::move(hook))) {}
    ~ScopedShowDatasetHook() { SetShowDatasetHook(std::move(m_previous)); }
    ScopedShowDatasetHook(const ScopedShowDatasetHook &) = delete;
    ScopedShowDatasetHook &operator=(const ScopedShowDatasetHook &) = delete;

private:
    TShowDatasetHook m_previous;
};

// In debug mode (IsDebugMode), shows the dataset through the installed view and
// returns when it is closed; otherwise does nothing.
void DebugShowDataset(DataSet &dataSet);
