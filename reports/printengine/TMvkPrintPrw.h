#pragma once

#include <memory>

#include <QString>
#include <QStringList>

#include "IPrintPreview.h"
#include "TCodePage.h"
#include "TPaintPageEvent.h"
#include "TSprVid.h"

class TActiveText;
class TMvkPrinter;
struct TPrwConstraints;

// The door to the preview window: a report hands it a finished text file, a
// drawing routine or a self-rendering report and runs one operation; the preview
// prepares its renderer, loads the print settings, shows the window modally
// through the installed preview window and saves the settings when it closes.
class TMvkPrintPrw : public IPrintPreview
{
public:
    TMvkPrintPrw();
    ~TMvkPrintPrw() override;

    // Shows the report of the current kind; false after the box for a missing or
    // empty text file.
    bool Execute() override;
    bool ShowTextSpr(const QString &title, const QString &fileName);
    // Owner-drawn pages with the report's constraints; the caller keeps both.
    bool ShowGraphicSpr(const QString &title, const TPrwConstraints &constraints, TPaintPageEvent onPaintPage);
    // Does nothing for a null report; the caller keeps the report.
    bool ShowActiveTextSpr(TActiveText *activeText);
    bool ShowHtmlSpr(const QString &title, const QString &fileName);

    // The ini file of the printer settings; a bare name lies in the start-up folder.
    QString IniFileName() const;
    void SetIniFileName(const QString &fileName) { m_iniFileName = fileName; }
    TCodePage InputCodePage() const { return m_inputCodePage; }
    void SetInputCodePage(TCodePage codePage) { m_inputCodePage = codePage; }

    TSprVid Kind() const { return m_kind; }
    TMvkPrinter &Printer() { return *m_printer; }

private:
    // Detaches what a Show operation attached, on every exit.
    class ShowScope;

    QString m_iniFileName;
    TCodePage m_inputCodePage;
    TSprVid m_kind = TSprVid::svTextFile;
    std::unique_ptr<TMvkPrinter> m_printer;
};

// The report engine behind a preview (the data module's one, prw1, is made by the
// factory the program installs); EAssertionFailed when the preview is another one.
TMvkPrintPrw &PrintEngineOf(IPrintPreview &Preview);
