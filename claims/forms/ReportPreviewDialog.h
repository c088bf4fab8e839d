#pragma once

#include "IReportPreview.h"

class QWidget;

// The print preview of a report: Qt's modal preview dialog over an A4 portrait,
// high-resolution, full-page printer; the user prints from it.
class ReportPreviewDialog final : public IReportPreview
{
public:
    explicit ReportPreviewDialog(QWidget *parent = nullptr) : m_parent(parent) {}
    void preview(const Report &report) override;

private:
    QWidget *m_parent;
};
