#pragma once

#include <vector>

#include "IPrinterCatalogue.h"
#include "IPrinterPageOutput.h"

// A printer catalogue for tests, installed for its own lifetime. It starts with
// one printer, "PDF Test Printer", that writes PDF files (600 dpi, A4, offsets of
// 5 mm, the usual papers); tests may add or replace printers and the default.
class FakePrinterCatalogue final : public IPrinterCatalogue
{
public:
    static QString pdfPrinterName() { return QStringLiteral("PDF Test Printer"); }

    // The PDF printer's entry names the file that the printer page output writes
    // its pages to as PDF.
    explicit FakePrinterCatalogue(const QString &pdfFile = QString());
    ~FakePrinterCatalogue() override;

    void addPrinter(const TPrinterInfo &info) { m_printers.push_back(info); }
    void setDefault(const QString &name) { m_default = name; }
    TPrinterInfo &printer(const QString &name);

    QStringList PrinterNames() const override;
    QString DefaultPrinter() const override { return m_default; }
    TPrinterInfo Printer(const QString &name) const override;

private:
    std::vector<TPrinterInfo> m_printers;
    QString m_default;
    IPrinterCatalogue *m_previous;
};

// A printer page output for tests: keeps every job it was given; it can be made
// to fail. Installed for its own lifetime.
class RecordingPageOutput final : public IPrinterPageOutput
{
public:
    RecordingPageOutput();
    ~RecordingPageOutput() override;

    void Print(const TPrintJob &job) override;
    void failWith(const QString &message) { m_failure = message; }
    const std::vector<TPrintJob> &jobs() const { return m_jobs; }

private:
    std::vector<TPrintJob> m_jobs;
    QString m_failure;
    IPrinterPageOutput *m_previous;
};
