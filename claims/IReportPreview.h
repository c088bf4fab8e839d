#pragma once

struct Report;

// Shows a report for printing (the program: a modal print preview; tests: a
// recorder). Returns when the preview was closed.
class IReportPreview
{
public:
    virtual ~IReportPreview() = default;
    virtual void preview(const Report &report) = 0;
};
