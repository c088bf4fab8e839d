/*
 * Shows one rich-text document both as laid-out pages and in an editor, and prints it. The
 * editor's document is the source: layOut turns it into pictures for the page view, and the
 * printer is handed those same pictures, so paper and preview agree. The page view, the page tabs
 * and the zoom box keep each other in step through signals, with blockers where a change would
 * echo back. Layout and printing let events run while they work, so two flags guard against
 * entering them again. Showing the window first prepares the document, then lays it out; closing
 * it offers to save changes.
 */
#include "TRtfEditForm.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStringDecoder>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "Cp1251.h"
#include "DocPageLayout.h"
#include "EQdException.h"
#include "QdMessages.h"
#include "ReportFontMetrics.h"
#include "RtfDocument.h"
#include "TDataMod.h"
#include "TDocPageView.h"
#include "TMvkPageSetup.h"
#include "TMvkPrinter.h"

namespace {

// The zoom list: four fixed zooms, then the fits.
const int FixedZooms[] = {50, 100, 150, 200};
// Must equal the length of FixedZooms. The fit items below are positions in cb_Zoom right after
// the fixed ones, so buildPreviewPage has to add them in this same order.
constexpr int FixedZoomCount = 4;
constexpr int ItemFitWidth = 4;
constexpr int ItemFitHeight = 5;
constexpr int ItemFitPage = 6;

} // namespace

// The order of construction matters: updateWrapWidth needs the printer and the editor with its
// margin already set, and the tab handler needs the m_pageTabs that buildPreviewPage creates.
TRtfEditForm::TRtfEditForm(QWidget *Parent)
    : QDialog(Parent)
    , m_printer(std::make_unique<TMvkPrinter>())
{
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    m_printer->SetSprVid(TSprVid::svOwnerDraw);
    m_printer->SetIniFileName(TDataMod::IniFileName());
    // The pages carry their own margins: the printer keeps only what it cannot print on.
    for (const TMargins::Side side : {TMargins::Side::Left, TMargins::Side::Right, TMargins::Side::Top,
                                      TMargins::Side::Bottom})
        m_printer->Margins().Set(side, 0);
    // The printer gets the laid-out pages placed on its printable page as they lie on the paper.
    m_printer->SetOnPaintPage([this](int, int, TMetafilePageList &pages) {
        TMvkPrinter &printer = *m_printer;
        const QSize paper = printer.PaperTenths();
        const TPrinterInfo &info = printer.PrinterSettings().Info();
        // Offsets come in tenths of a millimetre, margins in millimetres. The offset is counted on
        // both sides: on paper 2100 tenths wide with an offset of 40 and no margins, 210 - 4 - 4
        // leaves a picture 202 mm wide.
        const double left = info.offsetX / 10.0 + printer.Margins().Left();
        const double top = info.offsetY / 10.0 + printer.Margins().Top();
        const double right = info.offsetX / 10.0 + printer.Margins().Right();
        const double bottom = info.offsetY / 10.0 + printer.Margins().Bottom();
        const QSize size(ReportPage::mmToPixels(paper.width() / 10.0 - left - right),
                         ReportPage::mmToPixels(paper.height() / 10.0 - top - bottom));
        for (const QPicture &laidOut : m_pageView->Pages()) {
            TMetafile &page = pages.AddPage();
            page.SetSize(size);
            QPainter painter(&page.Picture());
            // The laid-out picture starts at the paper's corner, but the printer's page starts at
            // the printable area. Shifting back by the left and top strips keeps the text at its
            // place on the paper.
            painter.translate(-ReportPage::mmToPixels(left), -ReportPage::mmToPixels(top));
            painter.drawPicture(0, 0, laidOut);
        }
    });

    m_editor = new QTextEdit(this);
    m_editor->setObjectName(QStringLiteral("RichEdit"));
    m_editor->setAcceptRichText(true);
    m_editor->document()->setDocumentMargin(6);
    // The pages are laid out with the fonts' design metrics; so is the editor, so that lines break alike.
    m_editor->document()->setUseDesignMetrics(true);
    m_editor->setLineWrapMode(QTextEdit::FixedPixelWidth);
    updateWrapWidth();

    m_pages = new QTabWidget(this);
    m_pages->addTab(buildPreviewPage(), QStringLiteral("Изглед на страницата"));
    m_pages->addTab(buildEditPage(), QStringLiteral("Редактиране на документа"));
    // Connected after both tabs are added, because adding the first one already emits
    // currentChanged and would start a layout. Every return to the preview lays the pages out
    // again, so edits show up there.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        m_pageTabs->setVisible(index == 0);
        if (index == 0)
            layOut();
        else
            m_editor->setFocus();
    });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_pageTabs);

    connect(m_editor->document(), &QTextDocument::modificationChanged, this, [this](bool modified) {
        lbl_Modified->setText(modified ? QStringLiteral("Променен") : QString());
    });
    connect(m_editor, &QTextEdit::cursorPositionChanged, this, [this] {
        updateToolBar();
        updatePosition();
    });
    // The format can change while the cursor stays put, for instance when bold is switched on
    // before typing, so the cursor signal alone would leave the tool bar stale.
    connect(m_editor, &QTextEdit::currentCharFormatChanged, this, [this] { updateToolBar(); });

    resize(900, 700);
    SetModified(false);
    updateCaption();
    updateToolBar();
    updatePosition();
    updatePreviewButtons();
}

TRtfEditForm::~TRtfEditForm() = default;

QWidget *TRtfEditForm::buildPreviewPage()
{
    auto *page = new QWidget(this);
    auto *buttons = new QHBoxLayout;
    // Push buttons in a dialog are auto-default, so Enter would click one; that is switched off.
    // Without focus they also leave the keyboard to keyPressEvent.
    const auto button = [&](const QString &caption, const QString &tip) {
        auto *b = new QPushButton(caption, page);
        b->setToolTip(tip);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
        return b;
    };
    btn_Print = button(QStringLiteral("Печат"), QStringLiteral("Печат на документа"));
    btn_First = button(QStringLiteral("|<"), QStringLiteral("Първа страница"));
    btn_Prior = button(QStringLiteral("<"), QStringLiteral("Предишна страница"));
    btn_Next = button(QStringLiteral(">"), QStringLiteral("Следваща страница"));
    btn_Last = button(QStringLiteral(">|"), QStringLiteral("Последна страница"));
    for (QPushButton *b : {btn_First, btn_Prior, btn_Next, btn_Last})
        b->setMaximumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral(">|")) + 24);
    btn_Edit = button(QStringLiteral("Редактиране"), QStringLiteral("Редактиране на документа"));
    btn_Exit = button(QStringLiteral("Изход"), QStringLiteral("Затваряне на прозореца"));
    cb_Zoom = new QComboBox(page);
    cb_Zoom->setFocusPolicy(Qt::NoFocus);
    for (const int zoom : FixedZooms)
        cb_Zoom->addItem(QStringLiteral("%") + QString::number(zoom));
    cb_Zoom->addItems({QStringLiteral("Цялата ширина"), QStringLiteral("Цялата височина"),
                       QStringLiteral("Цялата страница")});
    buttons->addWidget(cb_Zoom);
    btn_File = button(QStringLiteral("Избор на файл за печат"), QStringLiteral("Зареждане на файл за печат"));
    buttons->addStretch(1);
    lbl_Printer = new QLabel(page);
    buttons->addWidget(lbl_Printer);

    m_pageView = new TDocPageView(page);
    m_pageTabs = new QTabBar(this);
    m_pageTabs->setShape(QTabBar::RoundedSouth);
    m_pageTabs->setExpanding(false);
    m_pageTabs->setUsesScrollButtons(true);
    m_pageTabs->setFocusPolicy(Qt::NoFocus);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(buttons);
    layout->addWidget(m_pageView, 1);

    connect(btn_Print, &QPushButton::clicked, this, &TRtfEditForm::PrintClick);
    connect(btn_First, &QPushButton::clicked, this, [this] { m_pageView->SetCurrentPage(0); });
    // Cannot step below the first page: updatePreviewButtons disables this button on page 0.
    connect(btn_Prior, &QPushButton::clicked, this,
            [this] { m_pageView->SetCurrentPage(m_pageView->CurrentPage() - 1); });
    connect(btn_Next, &QPushButton::clicked, this,
            [this] { m_pageView->SetCurrentPage(m_pageView->CurrentPage() + 1); });
    connect(btn_Last, &QPushButton::clicked, this,
            [this] { m_pageView->SetCurrentPage(m_pageView->PageCount() - 1); });
    connect(btn_Edit, &QPushButton::clicked, this, &TRtfEditForm::ShowEditPage);
    connect(btn_Exit, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_File, &QPushButton::clicked, this, &TRtfEditForm::FileClick);
    // activated comes only from the user's choice, not from setCurrentIndex. Code can therefore
    // move the selection without changing the zoom, which zoomChangedInView relies on.
    connect(cb_Zoom, &QComboBox::activated, this, &TRtfEditForm::applyZoomItem);
    connect(m_pageView, &TDocPageView::CurrentPageChanged, this, &TRtfEditForm::pageChanged);
    connect(m_pageView, &TDocPageView::ZoomChangedInView, this, &TRtfEditForm::zoomChangedInView);
    // The index is -1 when no tab is left, which is not a page to go to.
    connect(m_pageTabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0)
            m_pageView->SetCurrentPage(index);
    });
    // The pages open at the page's full width.
    SetZoomIndex(ItemFitWidth);
    return page;
}

// Finds the button row as the first item of the preview page's layout, so buildPreviewPage must
// keep adding that row first. Each new button goes just before Exit, so successive calls keep
// their order. The page owns the button; the caller connects its click.
QPushButton *TRtfEditForm::AddPreviewButton(const QString &Caption)
{
    auto *buttons = static_cast<QHBoxLayout *>(btn_Exit->parentWidget()->layout()->itemAt(0)->layout());
    auto *b = new QPushButton(Caption, btn_Exit->parentWidget());
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    buttons->insertWidget(buttons->indexOf(btn_Exit), b);
    return b;
}

void TRtfEditForm::SetDocTitle(const QString &Title)
{
    m_title = Title;
    updateCaption();
}

void TRtfEditForm::SetStatusText(const QString &Text)
{
    m_status = Text;
    updateCaption();
}

// The status appears only behind a title; with no title the fixed caption stays, even during
// layout and printing.
void TRtfEditForm::updateCaption()
{
    if (m_title.isEmpty()) {
        setWindowTitle(QStringLiteral("Преглед преди печат"));
        return;
    }
    QString caption = QStringLiteral("Велмора Печат - ") + m_title;
    if (!m_status.isEmpty())
        caption += QStringLiteral(" - ") + m_status;
    setWindowTitle(caption);
}

QTextEdit *TRtfEditForm::Editor() const
{
    return m_editor;
}

// Loading leaves the document unmodified, so closing straight afterwards asks nothing.
// LoadFileToPrint does the opposite.
void TRtfEditForm::LoadRtf(const QByteArray &Rtf, const QString &Source)
{
    ReadRtf(Rtf, *m_editor->document(), Source);
    m_editor->moveCursor(QTextCursor::Start);
    SetModified(false);
}

QByteArray TRtfEditForm::DocumentRtf() const
{
    return WriteRtf(*m_editor->document());
}

bool TRtfEditForm::IsModified() const
{
    return m_editor->document()->isModified();
}

void TRtfEditForm::SetModified(bool Modified)
{
    m_editor->document()->setModified(Modified);
}

// In tenths of a millimetre, read from the printer at each call, so a paper chosen in the page
// setup counts from the next layout on.
TDocPaper TRtfEditForm::Paper() const
{
    const QSize paper = m_printer->PaperTenths();
    return TDocPaper{paper.width(), paper.height()};
}

// Also resets the zoom to full width; layOut alone keeps the zoom the user has chosen.
void TRtfEditForm::LayoutPages()
{
    SetZoomIndex(ItemFitWidth);
    layOut();
}

void TRtfEditForm::layOut()
{
    // The progress callback below processes events, and one of them may ask for a layout again;
    // such a nested call is dropped.
    if (m_layingOut)
        return;
    m_layingOut = true;
    const QString status = m_status;
    SetStatusText(QStringLiteral("Създаване на страниците..."));
    updatePreviewButtons();
    const TDocPaper paper = Paper();
    updateWrapWidth();
    std::vector<QPicture> pages;
    try {
        pages = LayoutDocPages(*m_editor->document(), paper, [](int) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (...) {
        // The flag has to fall before updatePreviewButtons, which would otherwise still see a busy
        // form and leave Print and File disabled. The view keeps its previous pages, and the error
        // goes on to the caller.
        m_layingOut = false;
        SetStatusText(status);
        updatePreviewButtons();
        throw;
    }
    m_pageView->SetPages(std::move(pages), DocPaperPixels(paper));
    {
        // Tabs are added and removed only at the end, so their numbers stay right: going from 5
        // pages to 3 drops tabs 5 and 4. Without the blocker each change of the current tab would
        // turn the page in the view.
        const QSignalBlocker block(m_pageTabs);
        while (m_pageTabs->count() > m_pageView->PageCount())
            m_pageTabs->removeTab(m_pageTabs->count() - 1);
        while (m_pageTabs->count() < m_pageView->PageCount())
            m_pageTabs->addTab(QString::number(m_pageTabs->count() + 1));
        m_pageTabs->setCurrentIndex(m_pageView->CurrentPage());
    }
    m_layingOut = false;
    SetStatusText(status);
    updatePreviewButtons();
}

void TRtfEditForm::updateWrapWidth()
{
    // The editor breaks its lines where the pages do: the text frame's width on the screen, and the margins.
    const qreal frame = DocTextFrame(Paper()).width() * m_editor->logicalDpiX() / 96.0;
    // The frame is measured at 96 dots per inch. On a 120 dpi screen a frame of 600 becomes 750,
    // and the document margin of 6 on both sides makes it 762.
    m_editor->setLineWrapColumnOrWidth(qRound(frame + 2 * m_editor->document()->documentMargin()));
}

// The view has already turned the page; the blocker keeps the tab from sending it back there.
void TRtfEditForm::pageChanged(int Page)
{
    const QSignalBlocker block(m_pageTabs);
    m_pageTabs->setCurrentIndex(Page);
    updatePreviewButtons();
}

void TRtfEditForm::updatePreviewButtons()
{
    const bool busy = m_layingOut || m_printing;
    const bool printer = !m_printer->PrinterSettings().NoPrinter();
    btn_Print->setEnabled(!busy && printer && m_pageView->PageCount() > 0);
    lbl_Printer->setText(printer ? m_printer->PrinterSettings().PrinterName()
                                 : QStringLiteral("няма инсталиран принтер"));
    btn_File->setEnabled(!busy);
    // Pages count from 0: with three pages, page 0 disables First and Prior, and page 2 disables
    // Next and Last.
    const int page = m_pageView->CurrentPage();
    const int last = m_pageView->PageCount() - 1;
    btn_First->setEnabled(page > 0);
    btn_Prior->setEnabled(page > 0);
    btn_Next->setEnabled(page < last);
    btn_Last->setEnabled(page < last);
}

bool TRtfEditForm::PreviewPageShown() const
{
    return m_pages->currentIndex() == 0;
}

// Lays out exactly once either way: with the preview already in front no tab signal would come,
// otherwise the tab handler does the layout.
void TRtfEditForm::ShowPreviewPage()
{
    if (m_pages->currentIndex() == 0)
        layOut();
    else
        m_pages->setCurrentIndex(0);
}

void TRtfEditForm::ShowEditPage()
{
    m_pages->setCurrentIndex(1);
}

int TRtfEditForm::ZoomIndex() const
{
    return cb_Zoom->currentIndex();
}

// Out-of-range values are pulled to the ends of the list: -1 gives item 0 and 99 gives the last
// fit. The zoom is applied explicitly because setCurrentIndex does not emit activated.
void TRtfEditForm::SetZoomIndex(int Index)
{
    Index = std::clamp(Index, 0, cb_Zoom->count() - 1);
    cb_Zoom->setCurrentIndex(Index);
    applyZoomItem(Index);
}

// Walks the list rather than the scale, so a step up from 200 goes to full width. With nothing
// selected, as after a zoom outside the list, a step up starts at 50 and a step down does nothing.
// Steps past either end are ignored.
void TRtfEditForm::ZoomStep(int Step)
{
    const int index = cb_Zoom->currentIndex();
    if (index < 0) {
        if (Step > 0)
            SetZoomIndex(0);
        return;
    }
    const int next = index + Step;
    if (next >= 0 && next < cb_Zoom->count())
        SetZoomIndex(next);
}

void TRtfEditForm::applyZoomItem(int Index)
{
    if (Index >= 0 && Index < FixedZoomCount)
        m_pageView->SetZoom(FixedZooms[Index]);
    else if (Index == ItemFitWidth)
        m_pageView->SetFit(TDocPageView::Fit::Width);
    else if (Index == ItemFitHeight)
        m_pageView->SetFit(TDocPageView::Fit::Height);
    else if (Index == ItemFitPage)
        m_pageView->SetFit(TDocPageView::Fit::Page);
}

// Reflects a zoom made in the view itself: 150 selects item 2, while 120 matches none and clears
// the selection.
void TRtfEditForm::zoomChangedInView()
{
    const int zoom = m_pageView->Zoom();
    int index = -1;
    for (int i = 0; i < FixedZoomCount; ++i)
        if (FixedZooms[i] == zoom)
            index = i;
    cb_Zoom->setCurrentIndex(index);
}

void TRtfEditForm::keyPressEvent(QKeyEvent *Event)
{
    if (PreviewPageShown()) {
        switch (Event->key()) {
        case Qt::Key_Plus:
            ZoomStep(1);
            return;
        case Qt::Key_Minus:
            ZoomStep(-1);
            return;
        case Qt::Key_PageDown:
            m_pageView->ScrollBy(200);
            return;
        case Qt::Key_PageUp:
            m_pageView->ScrollBy(-200);
            return;
        default:
            break;
        }
    }
    QDialog::keyPressEvent(Event);
}

void TRtfEditForm::FileClick()
{
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Select File To Print"));
    if (!file.isEmpty())
        LoadFileToPrint(file);
}

// An unreadable file throws before the document is touched. RTF is recognised by its opening
// bytes, not by the file's extension; anything else is taken as plain text.
void TRtfEditForm::LoadFileToPrint(const QString &FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EQdException(QStringLiteral("Файлът \"%1\" не може да бъде прочетен.").arg(FileName));
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith("{\\rtf")) {
        ReadRtf(bytes, *m_editor->document(), FileName);
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8);
        // Assigning to QString is what runs the decoding, so hasError means something only
        // afterwards. Cyrillic in the Windows code page is rarely valid UTF-8: the bytes C4 E0
        // (\"Да\") fail, and the text is read again as 1251.
        QString text = utf8.decode(bytes);
        if (utf8.hasError())
            text = Cp1251::toUnicode(bytes);
        // Switching undo off clears its history, so the user cannot undo back into the previous
        // document.
        m_editor->document()->setUndoRedoEnabled(false);
        m_editor->setPlainText(text);
        m_editor->document()->setUndoRedoEnabled(true);
    }
    m_editor->moveCursor(QTextCursor::Start);
    // The content no longer matches what was stored, so closing will offer to save it.
    SetModified(true);
    m_pages->setCurrentIndex(0);
    LayoutPages();
}

// The flag is cleared only once SaveDocument returns; if it throws, the changes still count as
// unsaved.
void TRtfEditForm::SaveClick()
{
    SaveDocument();
    SetModified(false);
}

void TRtfEditForm::PrintClick()
{
    // From the edit page the first press only brings up the fresh pages; printing takes a second
    // press.
    if (!PreviewPageShown()) {
        ShowPreviewPage();
        return;
    }
    if (m_layingOut || m_printing || !btn_Print->isEnabled())
        return;
    const QSize paper = m_printer->PaperTenths();
    TMvkPageSetup setup(m_printer.get(), TDataMod::IniFileName(), this);
    if (!setup.Execute())
        return;
    // The setup may have changed the paper, and then the pages in the view no longer fit it and
    // are laid out anew before printing.
    if (m_printer->PaperTenths() != paper)
        layOut();
    printAll();
}

void TRtfEditForm::printAll()
{
    m_printing = true;
    updatePreviewButtons();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString status = m_status;
    // Its destructor runs on every way out, including a refused BeginPrint and an exception, so
    // the wait cursor and the busy flag cannot stay behind. The flag is cleared before the buttons
    // are updated, since they depend on it.
    struct Restore {
        TRtfEditForm *form;
        QString status;
        ~Restore()
        {
            QApplication::restoreOverrideCursor();
            form->m_printing = false;
            form->SetStatusText(QString());
            form->updatePreviewButtons();
        }
    } restore{this, status};
    SetStatusText(QStringLiteral("Подготовка за печат..."));
    m_printer->SetTitle(m_title);
    if (!m_printer->BeginPrint())
        return;
    const int count = m_pageView->PageCount();
    // Page numbers start at 1 here, unlike in the view. The percentage counts finished pages: at
    // page 3 of 4 it is 2 * 100 / 4 = 50. With no pages the loop is skipped, so there is no
    // division by zero.
    for (int page = 1; page <= count; ++page) {
        SetStatusText(QStringLiteral("Печат на станица %1 от %2 (%%3 са разпечатани)...")
                          .arg(page)
                          .arg(count)
                          .arg((page - 1) * 100 / count));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_printer->PrintPage(page, 0);
    }
    m_printer->EndPrint();
}

// Exit, Escape and the window's close button all end here. Cancel returns without calling the
// base, which keeps the window open; No closes it and drops the changes. An exception while saving
// also leaves it open.
void TRtfEditForm::done(int Result)
{
    if (IsModified()) {
        const int answer = MessageDlg(QStringLiteral("Желаете ли да запишете промените в документа?"),
                                      TMsgDlgType::mtConfirmation, {mbYes, mbNo, mbCancel});
        if (answer == mrCancel)
            return;
        if (answer == mrYes)
            SaveClick();
    }
    QDialog::done(Result);
}

void TRtfEditForm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // A show event can come more than once, but the document is prepared only the first time. The
    // flag is set before PrepareDocument so that a show arriving during it does not start it
    // again.
    if (m_prepared)
        return;
    m_prepared = true;
    m_pages->setCurrentIndex(0);
    PrepareDocument();
    layOut();
}

// Called once, before the first layout, so an override fills the editor here and need not lay the
// pages out itself.
void TRtfEditForm::PrepareDocument()
{
    ShowInfo(QStringLiteral("override to implement"));
}

void TRtfEditForm::GenerateFromTemplate()
{
    ShowInfo(QStringLiteral("override to implement"));
}

// SaveClick takes a normal return as saved and clears the modified flag, so an override reports
// failure by throwing.
void TRtfEditForm::SaveDocument()
{
    ShowInfo(QStringLiteral("Override to implement"));
}

void TRtfEditForm::LoadStoredDocument()
{
    ShowInfo(QStringLiteral("override to implement"));
}
