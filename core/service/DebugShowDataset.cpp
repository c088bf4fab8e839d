/*
 * Keeps one view hook for the whole program and calls it only when it is set and debug mode is on.
 */
#include "DebugShowDataset.h"

#include <utility>

#include "QdFiles.h"

namespace {

TShowDatasetHook s_hook;

} // namespace

TShowDatasetHook SetShowDatasetHook(TShowDatasetHook hook)
{
    TShowDatasetHook previous = std::move(s_hook);
    s_hook = std::move(hook);
    return previous;
}

void DebugShowDataset(DataSet &dataSet)
{
    if (!s_hook || !IsDebugMode())
        return;
    s_hook(dataSet);
}
