/*
 * Shows a frameless "please wait" window with a title, a status line and an optional progress bar
 * while the caller works in the same thread. Its setters process pending events themselves,
 * because the caller does not return to the event loop meanwhile. The object's lifetime spans the
 * waiting: the constructor sets the wait cursor and can disable the other windows, and closing or
 * destroying the form enables them again.
 */
#include "TWaitingForm.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QScreen>

namespace {

const QColor s_background(122, 150, 223);
const QColor s_text(0, 64, 128);

// A label takes its text colour from the WindowText role; only this widget's palette is changed.
void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

} // namespace

TWaitingForm::TWaitingForm(const QString &title, bool disableOthers, bool showBar, int max)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_disableOthers(disableOthers)
{
    setWindowTitle(QStringLiteral("Работя..."));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, s_background);
    setPalette(palette);
    setAutoFillBackground(true);

    auto *band = new QLabel(QStringLiteral("< Моля, изчакайте >"), this);
    band->setObjectName(QStringLiteral("lbl_Band"));
    band->setAlignment(Qt::AlignCenter);
    QFont bandFont = band->font();
    bandFont.setBold(true);
    band->setFont(bandFont);
    setTextColour(band, Qt::white);

    lbl_Title = new QLabel(title, this);
    lbl_Title->setObjectName(QStringLiteral("lbl_Title"));
    lbl_Title->setAlignment(Qt::AlignCenter);
    QFont titleFont(QStringLiteral("Sans Serif"));
    titleFont.setStyleHint(QFont::SansSerif);
    // Sizes in pixels keep the text in proportion to the window's minimum size, which is in pixels
    // too.
    titleFont.setPixelSize(32);
    lbl_Title->setFont(titleFont);
    setTextColour(lbl_Title, s_text);

    lbl_Status = new QLabel(this);
    lbl_Status->setObjectName(QStringLiteral("lbl_Status"));
    QFont statusFont = font();
    statusFont.setPixelSize(13);
    statusFont.setBold(true);
    lbl_Status->setFont(statusFont);
    setTextColour(lbl_Status, s_text);

    pb = new QProgressBar(this);
    pb->setObjectName(QStringLiteral("pb"));
    pb->setRange(0, 100);
    pb->setValue(0);
    pb->setTextVisible(false);
    // A hidden bar keeps its range of 0 to 100, so SetPosition() and SetMax() work without asking
    // whether it is shown.
    if (showBar)
        pb->setMaximum(max);
    else
        pb->hide();

    // The band across the whole window, the title below it, then the status line and
    // the bar indented a little further.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 12);
    layout->setSpacing(6);
    layout->addWidget(band);
    auto *titleRow = new QVBoxLayout;
    titleRow->setContentsMargins(8, 0, 8, 0);
    titleRow->addWidget(lbl_Title);
    layout->addLayout(titleRow, 1);
    auto *progressRows = new QVBoxLayout;
    progressRows->setContentsMargins(16, 4, 16, 0);
    progressRows->setSpacing(10);
    progressRows->addWidget(lbl_Status);
    progressRows->addWidget(pb);
    layout->addLayout(progressRows);
    layout->addStretch();
    // The window's own size, larger only when the fonts need more room.
    setFixedSize(QSize(399, 162).expandedTo(layout->totalSizeHint()));

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // The available area leaves out panels. In one 1920 wide starting at 0, a form of 399 is
        // placed at (1920 - 399) / 2 = 760.
        const QRect area = screen->availableGeometry();
        move(area.left() + (area.width() - width()) / 2,
             area.top() + (area.height() - height()) / 2);
    }

    // Qt keeps override cursors on a stack, so this call needs exactly one restore, made in the
    // destructor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (m_disableOthers)
        disableOtherWindows();
}

TWaitingForm::~TWaitingForm()
{
    close();
    // Repeated in case closing brought no close event; after closeEvent() the list is empty and
    // this does nothing.
    enableDisabledWindows();
    QApplication::restoreOverrideCursor();
}

void TWaitingForm::Show()
{
    show();
    raise();
    // Lets the window be painted before the caller begins its work.
    QCoreApplication::processEvents();
}

void TWaitingForm::SetStatus(const QString &text)
{
    m_status = text;
    lbl_Status->setText(text);
    QCoreApplication::processEvents();
}

void TWaitingForm::SetPosition(int position)
{
    // The requested value is kept unclamped: 150 with a maximum of 100 shows 100, and a later
    // SetMax(200) shows 150.
    m_position = position;
    pb->setValue(std::clamp(position, pb->minimum(), pb->maximum()));
    QCoreApplication::processEvents();
}

void TWaitingForm::SetMax(int max)
{
    // A negative maximum becomes 0. With the minimum also 0, QProgressBar shows its busy
    // indicator.
    pb->setMaximum(std::max(max, 0));
    pb->setValue(std::clamp(m_position, pb->minimum(), pb->maximum()));
}

void TWaitingForm::closeEvent(QCloseEvent *event)
{
    enableDisabledWindows();
    QWidget::closeEvent(event);
}

void TWaitingForm::disableOtherWindows()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        // Windows that are already disabled are not recorded, so they stay disabled after the
        // waiting ends.
        if (window == this || !window->isVisible() || !window->isEnabled())
            continue;
        window->setEnabled(false);
        m_disabled.emplace_back(window);
    }
}

void TWaitingForm::enableDisabledWindows()
{
    // The QPointer is null for a window destroyed in the meantime, which is then skipped.
    for (const QPointer<QWidget> &window : m_disabled)
        if (window)
            window->setEnabled(true);
    m_disabled.clear();
}

std::unique_ptr<IWaitingForm> TWaitingFormFactory::create(const QString &title,
                                                          bool disableOthers, bool showBar,
                                                          int max)
{
    // The caller owns the form. The cursor and the disabling take effect at once, but the window
    // appears only with Show().
    return std::make_unique<TWaitingForm>(title, disableOthers, showBar, max);
}
