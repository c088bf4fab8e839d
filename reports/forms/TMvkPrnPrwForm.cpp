/*
 * Shows a report preview in a modal dialog and turns toolbar clicks, mouse actions on the page and
 * key presses into calls on the renderer it is bound to. ShowModal stores the setup, binds the
 * renderer, runs the dialog and unbinds on the way out, so m_printer is null outside a showing and
 * the commands that need it check for that. The renderer answers through two callbacks: one
 * redraws and resizes the page control, the other refreshes the buttons and labels. Button state
 * doubles as the range check for page changes, so UpdateControls has to run after the page or page
 * count changes.
 */
#include "TMvkPrnPrwForm.h"

#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "PreviewKeyLetter.h"
#include "QdControls.h"
#include "QdMessages.h"
#include "TCalculatorForm.h"
#include "TDesktopUrlOpener.h"
#include "TFindTextForm.h"
#include "TGoToPageForm.h"
#include "TKeyHelpForm.h"
#include "TMvkPageImage.h"
#include "TMvkPageSetup.h"
#include "TMvkPrintPrw.h"
#include "TMvkPrintSetup.h"
#include "TMvkPrinter.h"

namespace {

constexpr int ScrollStep = 20;
constexpr int ZoomStep = 20;
constexpr int ZoomMin = 20;
constexpr int ZoomMax = 500;

// Builds a flat tool button that takes no keyboard focus, so a click on it leaves the focus where
// it was. The parent supplies the style here; adding the button to the toolbar's layout later
// moves it under the toolbar widget.
QToolButton *toolButton(QWidget *parent, QStyle::StandardPixmap icon, const QString &text, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setIconSize(QSize(24, 24));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// A small desk calculator.
QPixmap calculatorPicture()
{
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QColor(60, 60, 60));
    painter.setBrush(QColor(225, 225, 225));
    painter.drawRoundedRect(QRect(4, 1, 16, 22), 2, 2);
    painter.fillRect(QRect(7, 4, 10, 5), QColor(170, 200, 170));
    // Draws a three by three keypad on a pitch of 4 pixels: the last key, row 2 and column 2,
    // starts at x = 7 + 8 = 15 and y = 11 + 8 = 19, inside the body's outline.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            painter.fillRect(QRect(7 + column * 4, 11 + row * 4, 2, 2), QColor(40, 40, 40));
    return picture;
}

} // namespace

// Builds the whole widget tree once; ShowModal only adjusts it per report. m_opener takes its
// value from m_desktopOpener, so the header must keep declaring m_desktopOpener first, because
// members are initialised in declaration order.
TMvkPrnPrwForm::TMvkPrnPrwForm(QWidget *parent)
    : QDialog(parent), m_desktopOpener(std::make_unique<TDesktopUrlOpener>()), m_opener(m_desktopOpener.get())
{
    setMinimumSize(640, 480);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *toolbar = new QWidget(this);
    auto *tools = new QHBoxLayout(toolbar);
    tools->setContentsMargins(4, 2, 10, 2);
    tools->setSpacing(2);
    lbl_Logo = new QLabel(toolbar);
    lbl_Logo->setPixmap(PreviewLogo().scaled(28, 28, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    tools->addWidget(lbl_Logo);
    tools->addSpacing(8);
    btn_First = toolButton(this, QStyle::SP_MediaSkipBackward, QString(), QStringLiteral("Първа страница"));
    btn_Previous = toolButton(this, QStyle::SP_ArrowLeft, QString(), QStringLiteral("Минала страница"));
    btn_GoTo = toolButton(this, QStyle::SP_FileDialogContentsView, QString(), QStringLiteral("Отиди до страница"));
    btn_Next = toolButton(this, QStyle::SP_ArrowRight, QString(), QStringLiteral("Следваща страница"));
    btn_Last = toolButton(this, QStyle::SP_MediaSkipForward, QString(), QStringLiteral("Последна страница"));
    for (QToolButton *b : {btn_First, btn_Previous, btn_GoTo, btn_Next, btn_Last})
        tools->addWidget(b);
    tools->addSpacing(8);
    btn_Setup = toolButton(this, QStyle::SP_FileDialogDetailedView, QStringLiteral("Настройки"),
                           QStringLiteral("Настройка на принтера, хартията и режима на печат"));
    btn_Setup->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btn_Print = toolButton(this, QStyle::SP_DialogSaveButton, QStringLiteral("Печат"), QStringLiteral("Печат"));
    btn_Print->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tools->addWidget(btn_Setup);
    tools->addWidget(btn_Print);
    tools->addSpacing(8);
    ed_Zoom = new QSpinBox(toolbar);
    ed_Zoom->setRange(ZoomMin, ZoomMax);
    ed_Zoom->setSingleStep(ZoomStep);
    ed_Zoom->setSuffix(QStringLiteral(" %"));
    ed_Zoom->setValue(100);
    tools->addWidget(ed_Zoom);
    tools->addSpacing(8);
    btn_Find = toolButton(this, QStyle::SP_FileDialogContentsView, QStringLiteral("Търсене"), QStringLiteral("Търсене"));
    btn_Find->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btn_Calculator = toolButton(this, QStyle::SP_ComputerIcon, QString(), QStringLiteral("Калкулатор"));
    btn_Calculator->setIcon(QIcon(calculatorPicture()));
    btn_Help = toolButton(this, QStyle::SP_MessageBoxQuestion, QStringLiteral("Помощ"), QStringLiteral("Помощ"));
    btn_Help->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tools->addWidget(btn_Find);
    tools->addWidget(btn_Calculator);
    tools->addWidget(btn_Help);
    tools->addStretch(1);
    btn_Exit = toolButton(this, QStyle::SP_DialogCloseButton, QStringLiteral("Изход"), QStringLiteral("Изход"));
    btn_Exit->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tools->addWidget(btn_Exit);
    layout->addWidget(toolbar);

    ScrollBox = new QScrollArea(this);
    // The scroll area must not resize the page control itself, because fitPageImage computes its
    // size from the renderer and the viewport.
    ScrollBox->setWidgetResizable(false);
    ScrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox->setFocusPolicy(Qt::StrongFocus);
    PageImage = new TMvkPageImage(ScrollBox);
    ScrollBox->setWidget(PageImage);
    layout->addWidget(ScrollBox, 1);

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    lbl_Pages = new QLabel(status);
    lbl_Pages->setMinimumWidth(160);
    lbl_Printer = new QLabel(status);
    status->addWidget(lbl_Pages);
    status->addWidget(lbl_Printer, 1);
    layout->addWidget(status);

    connect(btn_First, &QToolButton::clicked, this, &TMvkPrnPrwForm::FirstPage);
    connect(btn_Previous, &QToolButton::clicked, this, &TMvkPrnPrwForm::PreviousPage);
    connect(btn_GoTo, &QToolButton::clicked, this, &TMvkPrnPrwForm::GoToPage);
    connect(btn_Next, &QToolButton::clicked, this, &TMvkPrnPrwForm::NextPage);
    connect(btn_Last, &QToolButton::clicked, this, &TMvkPrnPrwForm::LastPage);
    connect(btn_Setup, &QToolButton::clicked, this, &TMvkPrnPrwForm::PageSetupClick);
    connect(btn_Print, &QToolButton::clicked, this, &TMvkPrnPrwForm::PrintClick);
    connect(btn_Find, &QToolButton::clicked, this, &TMvkPrnPrwForm::FindClick);
    connect(btn_Calculator, &QToolButton::clicked, this, &TMvkPrnPrwForm::CalculatorClick);
    connect(btn_Help, &QToolButton::clicked, this, &TMvkPrnPrwForm::HelpClick);
    connect(btn_Exit, &QToolButton::clicked, this, &QDialog::reject);
    // Connected after the initial value is set, and guarded because the box can change while no
    // renderer is bound. The zoom keys also go through this box, so it is the one path from a
    // user's zoom change to the renderer.
    connect(ed_Zoom, &QSpinBox::valueChanged, this, [this](int zoom) {
        if (m_printer)
            m_printer->SetZoom(zoom);
    });
    // A left click pages back and a right click pages forward, through the same guarded commands
    // as the buttons, so a click on the first or last page cannot leave the range.
    connect(PageImage, &TMvkPageImage::leftClicked, this, &TMvkPrnPrwForm::PreviousPage);
    connect(PageImage, &TMvkPageImage::rightClicked, this, &TMvkPrnPrwForm::NextPage);
    // The scroll goes against the drag so that the page follows the pointer: a distance of 30 to
    // the right lowers the horizontal scroll value by 30.
    connect(PageImage, &TMvkPageImage::dragged, this,
            [this](const QPoint &distance) { scrollBy(-distance.x(), -distance.y()); });
    // One positive wheel step scrolls up by ScrollStep, 20 units; three negative steps scroll down
    // by 60.
    connect(PageImage, &TMvkPageImage::wheelTurned, this,
            [this](int steps) { scrollBy(0, -steps * ScrollStep); });

    // The window sees every key before its controls.
    const QList<QWidget *> children = findChildren<QWidget *>();
    for (QWidget *child : children)
        child->installEventFilter(this);
}

TMvkPrnPrwForm::~TMvkPrnPrwForm()
{
    unbind();
}

// Both callbacks capture this window, so each bind needs a matching unbind before the window goes
// away. The renderer must not be null, since it is used without a check.
void TMvkPrnPrwForm::bind(TMvkPrinter *printer)
{
    m_printer = printer;
    PageImage->SetPrinter(printer);
    printer->SetOnLayoutChanged([this] { layoutChanged(); });
    printer->SetOnUpdate([this] { UpdateControls(); });
}

// Does nothing when no renderer is bound, so the destructor can call it after ShowModal has
// already done so.
void TMvkPrnPrwForm::unbind()
{
    if (!m_printer)
        return;
    // The pointer is kept in a local because m_printer is cleared before the last call. The
    // callbacks go first, so that nothing ClearSearch triggers in the renderer can come back to a
    // window that is letting go of it.
    TMvkPrinter *printer = m_printer;
    printer->SetOnLayoutChanged({});
    printer->SetOnUpdate({});
    m_printer = nullptr;
    PageImage->SetPrinter(nullptr);
    // Closing the window forgets the search.
    printer->ClearSearch();
}

void TMvkPrnPrwForm::ShowModal(TMvkPrintPrw &preview, const TPreviewSetup &setup)
{
    // Unbinds on every way out of the function, including an exception from the steps below or
    // from the dialog's event loop.
    struct Unbind {
        TMvkPrnPrwForm *form;
        ~Unbind() { form->unbind(); }
    } unbindOnExit{this};
    // Stored before bind, because layoutChanged and UpdateControls read m_setup and may be called
    // as soon as the callbacks are in place.
    m_setup = setup;
    setWindowTitle(setup.caption);
    ScrollBox->setVisible(setup.pageAreaVisible);
    btn_Find->setVisible(setup.findVisible);
    btn_Print->setEnabled(setup.printEnabled);
    bind(&preview.Printer());

    QRect area;
    WorkAreaRect(area);
    // Fills the work area but never goes below the minimum size: an area 600 wide and 700 high is
    // widened by 40 to 640 and keeps its height. An invalid area leaves the geometry as it was.
    if (area.isValid())
        setGeometry(area.adjusted(0, 0, std::max(0, 640 - area.width()), std::max(0, 480 - area.height())));
    // The box is reset silently and the renderer is told directly. Relying on valueChanged would
    // not do, because a box that already stands at 100 emits nothing and the renderer could keep
    // another zoom.
    ed_Zoom->blockSignals(true);
    ed_Zoom->setValue(100);
    ed_Zoom->blockSignals(false);
    m_printer->SetZoom(100);
    ScrollBox->horizontalScrollBar()->setValue(0);
    ScrollBox->verticalScrollBar()->setValue(0);
    UpdateControls();
    exec();
}

// Also false when no renderer is bound, so callers that test it need no null check of their own.
bool TMvkPrnPrwForm::textKind() const
{
    return m_printer
        && (m_printer->SprVid() == TSprVid::svTextFile || m_printer->SprVid() == TSprVid::svActiveText);
}

// The missing printer is tested first, so the printer's name is read only when there is one. Any
// output other than dosprn is labelled as Windows printing.
QString TMvkPrnPrwForm::PrinterLine() const
{
    if (!m_printer || m_printer->PrinterSettings().NoPrinter())
        return QStringLiteral("няма инсталиран принтер");
    return (m_printer->Output() == TOutput::dosprn ? QStringLiteral("(DOS печат) - ")
                                                   : QStringLiteral("(Windows печат) - "))
        + m_printer->PrinterSettings().PrinterName();
}

// Called on the renderer's update callback, on each showing and after the page setup. On page 1 of
// 3 it disables the first and previous buttons and enables next, last and go to.
void TMvkPrnPrwForm::UpdateControls()
{
    if (!m_printer)
        return;
    const int page = m_printer->PageNumber();
    const int count = m_printer->PageCount();
    if (m_printer->SprVid() == TSprVid::svHtml) {
        for (QToolButton *b : {btn_First, btn_Previous, btn_GoTo, btn_Next, btn_Last})
            b->setEnabled(false);
        // The setup and print buttons stay visible here; their commands return early for svHtml.
        for (QWidget *w : std::initializer_list<QWidget *>{lbl_Logo, ed_Zoom, btn_Help, btn_Find})
            w->hide();
    } else {
        btn_First->setEnabled(page > 1);
        btn_Previous->setEnabled(page > 1);
        btn_Next->setEnabled(page < count);
        btn_Last->setEnabled(page < count);
        btn_GoTo->setEnabled(count > 1);
        // The window is reused between reports, so whatever an svHtml report hid has to be shown
        // again. The find button also depends on the setup and stays hidden for svOwnerDraw.
        lbl_Logo->show();
        ed_Zoom->show();
        btn_Help->show();
        btn_Find->setVisible(m_setup.findVisible && m_printer->SprVid() != TSprVid::svOwnerDraw);
    }
    lbl_Pages->setText(QStringLiteral("Страница %1 от %2").arg(page).arg(count));
    lbl_Printer->setText(PrinterLine());
}

// m_inLayout drops a layout notification that arrives while one is being handled, which would
// otherwise recurse if rendering or resizing raised another.
void TMvkPrnPrwForm::layoutChanged()
{
    if (!m_printer || m_inLayout)
        return;
    m_inLayout = true;
    // Clears the flag even if Render throws; a flag left set would block every later layout
    // change.
    struct Leave {
        bool &flag;
        ~Leave() { flag = false; }
    } leave{m_inLayout};
    // A hidden page area is not rendered, but the page control is still sized.
    if (m_setup.pageAreaVisible)
        m_printer->Render();
    fitPageImage();
    PageImage->update();
}

// Resizes the page control and keeps the relative scroll position. At value 50 of a maximum of 200
// the share is 0.25, so a new maximum of 400 gives 100; adding 0.5 rounds to the nearest unit. The
// shares must be taken before the resize, which changes the maximums. A bar with nothing to scroll
// counts as 0, which avoids a division by zero.
void TMvkPrnPrwForm::fitPageImage()
{
    if (!m_printer)
        return;
    QScrollBar *h = ScrollBox->horizontalScrollBar();
    QScrollBar *v = ScrollBox->verticalScrollBar();
    const double fx = h->maximum() > 0 ? double(h->value()) / h->maximum() : 0;
    const double fy = v->maximum() > 0 ? double(v->value()) / v->maximum() : 0;
    const QSize control = m_printer->ControlSize(PageImage->Logo().size());
    // The control covers at least the viewport, so clicks, drags and wheel turns beside a small
    // page still reach it.
    PageImage->resize(control.expandedTo(ScrollBox->viewport()->size()));
    h->setValue(int(fx * h->maximum() + 0.5));
    v->setValue(int(fy * v->maximum() + 0.5));
}

// A new window size changes the viewport but not the page, so the control is fitted again without
// rendering. Resizes before a renderer is bound pass through harmlessly, as fitPageImage returns
// at once.
void TMvkPrnPrwForm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitPageImage();
}

// Targets outside a bar's range are clamped by the bar, so callers need no limit checks.
void TMvkPrnPrwForm::scrollBy(int dx, int dy)
{
    ScrollBox->horizontalScrollBar()->setValue(ScrollBox->horizontalScrollBar()->value() + dx);
    ScrollBox->verticalScrollBar()->setValue(ScrollBox->verticalScrollBar()->value() + dy);
}

// --- commands -------------------------------------------------------------------

void TMvkPrnPrwForm::FirstPage()
{
    if (m_printer && btn_First->isEnabled())
        m_printer->SetPageNumber(1);
}

// Keys and page clicks reach this without the button, so its state is what keeps the page from
// dropping to 0. A disabled window disables its buttons too, so paging also stands still while
// FindClick has the window disabled.
void TMvkPrnPrwForm::PreviousPage()
{
    if (m_printer && btn_Previous->isEnabled())
        m_printer->SetPageNumber(m_printer->PageNumber() - 1);
}

void TMvkPrnPrwForm::NextPage()
{
    if (m_printer && btn_Next->isEnabled())
        m_printer->SetPageNumber(m_printer->PageNumber() + 1);
}

void TMvkPrnPrwForm::LastPage()
{
    if (m_printer && btn_Last->isEnabled())
        m_printer->SetPageNumber(m_printer->PageCount());
}

// The dialog starts from the current page, and the renderer is touched only when Execute returns
// true.
void TMvkPrnPrwForm::GoToPage()
{
    if (!m_printer || !btn_GoTo->isEnabled())
        return;
    int page = m_printer->PageNumber();
    if (TGoToPageForm::Execute(m_printer->PageCount(), page, this))
        m_printer->SetPageNumber(page);
}

// Steps from the current value, not from a grid, and the box clamps the result: 490 goes to 500,
// and in ZoomOut 30 goes to 20.
void TMvkPrnPrwForm::ZoomIn()
{
    if (ed_Zoom->value() < ZoomMax)
        ed_Zoom->setValue(ed_Zoom->value() + ZoomStep);
}

void TMvkPrnPrwForm::ZoomOut()
{
    if (ed_Zoom->value() > ZoomMin)
        ed_Zoom->setValue(ed_Zoom->value() - ZoomStep);
}

void TMvkPrnPrwForm::FindClick()
{
    if (!textKind())
        return;
    QString text = m_printer->SearchText();
    if (!TFindTextForm::Execute(text, this))
        return;
    // Input is blocked while the renderer searches, and the page control is not repainted until
    // the scroll position fits the hit.
    setEnabled(false);
    PageImage->setUpdatesEnabled(false);
    bool found = false;
    {
        struct Restore {
            TMvkPrnPrwForm *form;
            ~Restore()
            {
                form->PageImage->setUpdatesEnabled(true);
                form->setEnabled(true);
            }
        } restore{this};
        found = m_printer->Find(text);
        if (found)
            afterSearch();
    }
    if (!found)
        ShowInfo(QStringLiteral("Не е открит съвпадащ текст."));
}

// Repeats the renderer's stored search text; a blank text ends the command without a message.
void TMvkPrnPrwForm::FindNextClick()
{
    if (!textKind() || m_printer->SearchText().trimmed().isEmpty())
        return;
    PageImage->setUpdatesEnabled(false);
    const bool found = m_printer->FindNext();
    if (found)
        afterSearch();
    PageImage->setUpdatesEnabled(true);
    if (!found)
        ShowInfo(QStringLiteral("Не е открит съвпадащ текст."));
}

// The hit's page is current: scroll so that its row and the middle of the hit
// come into view, in proportion to the page and the longest line.
void TMvkPrnPrwForm::afterSearch()
{
    const TTextHit hit = m_printer->Hit();
    const int row = m_printer->LocateLine(hit.line).second;
    // At least one row, because the value is a divisor. With a bar maximum of 600, row 30 of 60
    // scrolls to 300; a row at or past the row count goes to the end. The product is taken in 64
    // bits so that it cannot overflow an int.
    const int rows = std::max(1, m_printer->RowsPerPage());
    QScrollBar *v = ScrollBox->verticalScrollBar();
    v->setValue(row >= rows ? v->maximum() : int(qint64(v->maximum()) * row / rows));
    const int longest = m_printer->Stream() ? m_printer->Stream()->LongestLine() : 0;
    // With a longest line of 90 and a hit at column 40 of length 10, the middle is 45, so a
    // maximum of 180 gives 90. Without a stream or a line length the horizontal position stays as
    // it is.
    QScrollBar *h = ScrollBox->horizontalScrollBar();
    if (longest > 0)
        h->setValue(int(qint64(h->maximum()) * std::min(longest, hit.column + hit.length / 2) / longest));
    PageImage->update();
}

void TMvkPrnPrwForm::PageSetupClick()
{
    if (!m_printer || m_printer->SprVid() == TSprVid::svHtml)
        return;
    TMvkPageSetup setup(m_printer, m_setup.iniFileName, this);
    setup.Execute();
    // The dialog may have changed the printer or the page count, so the labels and buttons are
    // read again.
    UpdateControls();
}

// The button's state is checked here as well, because the method is public and can be called
// without a click.
void TMvkPrnPrwForm::PrintClick()
{
    if (!m_printer || m_printer->SprVid() == TSprVid::svHtml || !btn_Print->isEnabled())
        return;
    TMvkPrintSetup print(m_printer, m_setup.iniFileName, this);
    print.Execute();
}

void TMvkPrnPrwForm::CalculatorClick()
{
    TCalculatorForm::Execute(this);
}

void TMvkPrnPrwForm::HelpClick()
{
    TKeyHelpForm::Execute(this);
}

void TMvkPrnPrwForm::TextCopyClick()
{
    if (!textKind())
        return;
    // An empty file name means the copy could not be written. If only the opening fails, the file
    // remains and the message gives its path.
    const QString file = m_printer->WriteTextCopy();
    if (file.isEmpty()) {
        ShowError(QStringLiteral("Копието на справката за текстовия редактор не може да бъде записано."));
        return;
    }
    if (!m_opener->OpenUrl(QUrl::fromLocalFile(file)))
        ShowWarning(QStringLiteral("Няма програма за текстови файлове, с която да се отвори справката. "
                                   "Копието ѝ е записано в \"")
                    + QDir::toNativeSeparators(file) + QStringLiteral("\"."));
}

// The caller keeps ownership, so a replacement must outlive its use here or be reset with nullptr.
void TMvkPrnPrwForm::SetUrlOpener(IUrlOpener *opener)
{
    m_opener = opener ? opener : m_desktopOpener.get();
}

// --- keys -----------------------------------------------------------------------

bool TMvkPrnPrwForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
        if (handleKey(static_cast<QKeyEvent *>(event), watched))
            return true;
    return QDialog::eventFilter(watched, event);
}

void TMvkPrnPrwForm::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event, this))
        QDialog::keyPressEvent(event);
}

bool TMvkPrnPrwForm::handleKey(QKeyEvent *event, QObject *target)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // The key may arrive at the spin box or at the line edit inside it, so both count as the zoom
    // field.
    const bool inZoom = target == ed_Zoom || (target && target->parent() == ed_Zoom);
    switch (event->key()) {
    case Qt::Key_PageUp:
        ctrl ? FirstPage() : PreviousPage();
        return true;
    case Qt::Key_PageDown:
        ctrl ? LastPage() : NextPage();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The up and down keys do nothing inside the zoom field.
        if (!inZoom)
            scrollBy(0, event->key() == Qt::Key_Up ? -ScrollStep : ScrollStep);
        // Swallowed in the zoom field too; passed on, the key would make the spin box step its
        // value.
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Left to the field, so the caret can move within the number.
        if (inZoom)
            return false;
        scrollBy(event->key() == Qt::Key_Left ? -ScrollStep : ScrollStep, 0);
        return true;
    case Qt::Key_Plus:
        ZoomIn();
        return true;
    case Qt::Key_Minus:
        ZoomOut();
        return true;
    case Qt::Key_F1:
        HelpClick();
        return true;
    case Qt::Key_F3:
        ctrl ? FindClick() : FindNextClick();
        return true;
    case Qt::Key_F:
        if (ctrl) {
            FindClick();
            return true;
        }
        // F without Ctrl falls through to the letter check, where it matches nothing and is passed
        // on.
        break;
    case Qt::Key_Escape:
        reject();
        return true;
    default:
        break;
    }
    // Combinations such as Ctrl+C must stay with the focused control and not open the calculator.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const QChar letter = PreviewKeyLetter(event->key(), event->text());
    if (letter == QLatin1Char('G')) {
        GoToPage();
        return true;
    }
    if (letter == QLatin1Char('C')) {
        CalculatorClick();
        return true;
    }
    if (letter == QLatin1Char('N')) {
        TextCopyClick();
        return true;
    }
    return false;
}
