/*
 * Previews a report by letting Qt's dialog request the drawing: each request goes to ReportPainter
 * with the printer to paint on.
 */
#include "ReportPreviewDialog.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "ReportPage.h"
#include "ReportPainter.h"

void ReportPreviewDialog::preview(const Report &report)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    printer.setDocName(report.name);
    QPrintPreviewDialog dialog(&printer, m_parent);
    dialog.setWindowTitle(report.name);
    // Capturing the report by reference holds because exec blocks until the dialog closes, and the
    // connection ends with the dialog.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&report](QPrinter *target) {
        ReportPainter::paint(report, *target);
    });
    dialog.exec();
}
