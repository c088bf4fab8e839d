/*
 * Replaces the current preview window while it lives and turns each modal showing into a stored
 * snapshot. A showing renders the printer, copies its texts, pages and constraints, stores them,
 * then runs the optional action and returns without waiting for a user.
 */
#include "RecordingPreviewWindow.h"

#include <QFile>

#include "TMvkPrintPrw.h"
#include "TMvkPrinter.h"
#include "TPrwConstraints.h"

RecordingPreviewWindow::RecordingPreviewWindow() : m_previous(SetPreviewWindow(this)) {}

RecordingPreviewWindow::~RecordingPreviewWindow()
{
    SetPreviewWindow(m_previous);
}

void RecordingPreviewWindow::ShowModal(TMvkPrintPrw &preview, const TPreviewSetup &setup)
{
    TMvkPrinter &printer = preview.Printer();
    // Rendering comes first, so the page count and pages read below are those of this showing.
    printer.Render();
    Showing showing;
    showing.kind = printer.SprVid();
    showing.setup = setup;
    showing.title = printer.Title();
    showing.header = printer.Header();
    showing.footer = printer.Footer();
    const QString textFile = printer.TextFile();
    if (!textFile.isEmpty()) {
        QFile file(textFile);
        // The bytes are copied now, so later changes to the file do not matter; an unreadable file
        // leaves them empty.
        if (file.open(QIODevice::ReadOnly))
            showing.textBytes = file.readAll();
    }
    showing.pageCount = printer.PageCount();
    if (printer.SprVid() == TSprVid::svOwnerDraw) {
        for (int i = 0; i < printer.Pages().Count(); ++i)
            showing.pageSizes.push_back(printer.Pages().Pages(i)->Size());
    } else if (printer.HasText()) {
        for (int page = 1; page <= printer.PageCount(); ++page)
            showing.pages.push_back(printer.PageText(page));
    }
    if (const TPrwConstraints *constraints = printer.Constraints()) {
        showing.hasConstraints = true;
        showing.noPrint = constraints->NoPrint;
        showing.marginLeft = constraints->Margins.Left();
        showing.marginRight = constraints->Margins.Right();
        showing.marginTop = constraints->Margins.Top();
        showing.marginBottom = constraints->Margins.Bottom();
        showing.orientation = constraints->Orientation;
        showing.paperSize = constraints->PaperSize;
    }
    m_showings.push_back(showing);
    // The snapshot is already stored, so the action can find it as the last showing.
    if (m_whileOpen)
        m_whileOpen(preview);
}
