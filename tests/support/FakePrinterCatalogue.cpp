/*
 * Supplies printers and a page output that need no real device. Each class installs itself in its
 * constructor and restores its predecessor in the destructor, so nested instances must end in
 * reverse order.
 */
#include "FakePrinterCatalogue.h"

#include "EQdException.h"

FakePrinterCatalogue::FakePrinterCatalogue(const QString &pdfFile)
    : m_default(pdfPrinterName()), m_previous(SetPrinterCatalogue(this))
{
    using namespace PaperSizes;
    TPrinterInfo pdf;
    pdf.name = pdfPrinterName();
    pdf.dpiX = pdf.dpiY = 600;
    // Lengths are in tenths of a millimetre: 50 is 5 mm, and the A4 sheet below is 2100 by 2970.
    pdf.offsetX = pdf.offsetY = 50;
    pdf.physWidth = 2100;
    pdf.physLength = 2970;
    pdf.paperCode = windowsCodeOf(TPaperSize::A4);
    // The supported papers form a mask with one bit per size.
    pdf.supported = bitOf(TPaperSize::Letter) | bitOf(TPaperSize::A3) | bitOf(TPaperSize::A4)
        | bitOf(TPaperSize::A5) | bitOf(TPaperSize::B5) | bitOf(TPaperSize::Env10) | bitOf(TPaperSize::Custom);
    pdf.pdfOutputFile = pdfFile;
    m_printers.push_back(pdf);
}

FakePrinterCatalogue::~FakePrinterCatalogue()
{
    SetPrinterCatalogue(m_previous);
}

TPrinterInfo &FakePrinterCatalogue::printer(const QString &name)
{
    // The reference allows changes in place, but adding a printer may move the vector and
    // invalidate it.
    for (TPrinterInfo &info : m_printers)
        if (info.name == name)
            return info;
    throw EAssertionFailed(QStringLiteral("no fake printer ") + name);
}

QStringList FakePrinterCatalogue::PrinterNames() const
{
    QStringList names;
    for (const TPrinterInfo &info : m_printers)
        names.append(info.name);
    return names;
}

TPrinterInfo FakePrinterCatalogue::Printer(const QString &name) const
{
    for (const TPrinterInfo &info : m_printers)
        if (info.name == name)
            return info;
    // An unknown name gives a default entry here, whereas printer() throws.
    return {};
}

RecordingPageOutput::RecordingPageOutput() : m_previous(SetPrinterPageOutput(this)) {}

RecordingPageOutput::~RecordingPageOutput()
{
    SetPrinterPageOutput(m_previous);
}

void RecordingPageOutput::Print(const TPrintJob &job)
{
    // A job that fails is not recorded.
    if (!m_failure.isEmpty())
        throw EQdException(m_failure);
    m_jobs.push_back(job);
}
