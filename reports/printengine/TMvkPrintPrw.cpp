/*
 * Runs one preview from start to finish: a Show method chooses the kind and its source, then
 * Execute sets up the printer under an update lock, renders and opens the window modally. The
 * owner-drawn and self-rendering paths lend the printer pointers or a callback for the length of
 * that call. The kind falls back to text after a completed run, so another kind has to be chosen
 * anew before each Execute.
 */
#include "TMvkPrintPrw.h"

#include <QFileInfo>

#include "EQdException.h"
#include "IPreviewWindow.h"
#include "QdFiles.h"
#include "QdMessages.h"
#include "TActiveText.h"
#include "TMvkPrinter.h"
#include "TPrwConstraints.h"
#include "TWaitCursor.h"

// The work is done in the destructor, so it also happens when Execute throws. The printer keeps
// only the addresses of the constraints and the report, which may be gone once the caller has
// returned.
class TMvkPrintPrw::ShowScope
{
public:
    explicit ShowScope(TMvkPrintPrw &preview) : m_preview(preview) {}
    ~ShowScope()
    {
        TMvkPrinter &printer = *m_preview.m_printer;
        m_preview.m_kind = TSprVid::svTextFile;
        printer.SetSprVid(TSprVid::svTextFile);
        printer.SetOnPaintPage({});
        printer.SetConstraints(nullptr);
        printer.SetActiveText(nullptr);
        printer.SetTitle(QString());
    }
    ShowScope(const ShowScope &) = delete;
    ShowScope &operator=(const ShowScope &) = delete;

private:
    TMvkPrintPrw &m_preview;
};

TMvkPrintPrw::TMvkPrintPrw()
    : m_iniFileName(QStringLiteral("dolm.ini")), m_inputCodePage(TCodePage::wind),
      m_printer(std::make_unique<TMvkPrinter>())
{
}

TMvkPrintPrw::~TMvkPrintPrw() = default;

QString TMvkPrintPrw::IniFileName() const
{
    return AddStartupFolder(m_iniFileName);
}

bool TMvkPrintPrw::Execute()
{
    TMvkPrinter &printer = *m_printer;
    printer.SetSprVid(m_kind);
    if (m_kind == TSprVid::svTextFile) {
        const QFileInfo file(TextFile());
        if (TextFile().isEmpty() || !file.isFile() || file.size() == 0) {
            ShowError(QStringLiteral("Файл %1 липсва или е празен.\n\r\n\rСправката не може да бъде изведена.")
                          .arg(TextFile()));
            return false;
        }
    }

    TWaitCursor hourglass;
    // Setters below ask for a new layout; under the lock those requests are dropped, and EndUpdate
    // makes one for them all.
    printer.BeginUpdate();
    bool updating = true;
    // Gives the lock back if a setter, Prepare or LoadSettings throws, and does so without a
    // layout. The flag is cleared just before EndUpdate, so the lock is not released twice.
    struct Resume {
        TMvkPrinter &printer;
        bool &updating;
        ~Resume()
        {
            if (updating)
                printer.CancelUpdate();
        }
    } resume{printer, updating};

    TPreviewSetup setup;
    setup.iniFileName = IniFileName();
    setup.caption = QStringLiteral("Велмора Печат - ") + Title();

    printer.SetIniFileName(IniFileName());
    printer.SetFontName(QStringLiteral("Courier New"));
    printer.SetTitle(Title());
    printer.SetHeader(Header());
    printer.SetFooter(Footer());
    printer.SetInputCodePage(m_inputCodePage);
    printer.SetPageNumber(1);

    setup.noPrinter = printer.PrinterSettings().NoPrinter();
    setup.printEnabled = !setup.noPrinter && !(printer.Constraints() && printer.Constraints()->NoPrint);

    switch (m_kind) {
    case TSprVid::svTextFile:
        printer.SetTextFile(TextFile());
        setup.textFile = TextFile();
        printer.SetOnPaintPage({});
        break;
    case TSprVid::svOwnerDraw:
        printer.SetTextFile(QString());
        setup.findVisible = false;
        break;
    case TSprVid::svActiveText:
        printer.SetOnPaintPage({});
        // The data must be there before Render below asks the report to write itself.
        if (printer.ActiveText())
            printer.ActiveText()->Prepare();
        break;
    case TSprVid::svGraphic:
        setup.findVisible = false;
        break;
    case TSprVid::svHtml:
        setup.pageAreaVisible = false;
        setup.findVisible = false;
        break;
    }

    printer.LoadSettings();
    updating = false;
    printer.EndUpdate();
    printer.Render();

    PreviewWindow().ShowModal(*this, setup);

    printer.SaveSettings();
    printer.SetSprVid(TSprVid::svTextFile);
    m_kind = TSprVid::svTextFile;
    return true;
}

bool TMvkPrintPrw::ShowTextSpr(const QString &title, const QString &fileName)
{
    m_kind = TSprVid::svTextFile;
    SetTextFile(fileName);
    SetTitle(title);
    return Execute();
}

bool TMvkPrintPrw::ShowGraphicSpr(const QString &title, const TPrwConstraints &constraints,
                                  TPaintPageEvent onPaintPage)
{
    ShowScope scope(*this);
    m_printer->SetOnPaintPage(std::move(onPaintPage));
    m_printer->SetConstraints(&constraints);
    m_kind = TSprVid::svOwnerDraw;
    SetTitle(title);
    // Execute passes these lists to the printer, so lines left by an earlier text report would
    // otherwise come along.
    Header().clear();
    Footer().clear();
    return Execute();
}

bool TMvkPrintPrw::ShowActiveTextSpr(TActiveText *activeText)
{
    if (!activeText)
        return false;
    ShowScope scope(*this);
    m_printer->SetActiveText(activeText);
    m_kind = TSprVid::svActiveText;
    SetTitle(activeText->GetTitle());
    Header().clear();
    Footer().clear();
    return Execute();
}

bool TMvkPrintPrw::ShowHtmlSpr(const QString &title, const QString &)
{
    m_kind = TSprVid::svHtml;
    SetTitle(title);
    return Execute();
}

TMvkPrintPrw &PrintEngineOf(IPrintPreview &Preview)
{
    // Cast as a pointer, so that a mismatch gives null and the exception below instead of
    // std::bad_cast.
    auto *preview = dynamic_cast<TMvkPrintPrw *>(&Preview);
    if (!preview)
        throw EAssertionFailed(QStringLiteral("The preview is not the report engine."));
    return *preview;
}
