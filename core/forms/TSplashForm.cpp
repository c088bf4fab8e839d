/*
 * Builds a frameless start-up window of fixed size, centred on the primary screen, with a title
 * above a status line and a progress bar. The two setters change the text or the bar and then
 * process events, so the window repaints while the caller is still busy.
 */
#include "TSplashForm.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include "MessageSink.h"

TSplashForm::TSplashForm(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    setWindowTitle(ApplicationTitle());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0, 64, 128));
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);
    // Child labels take the white text from this palette.
    setAutoFillBackground(true);

    auto *title = new QLabel(ApplicationTitle(), this);
    title->setObjectName(QStringLiteral("lbl_Title"));
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont = title->font();
    titleFont.setPixelSize(40);
    titleFont.setBold(true);
    title->setFont(titleFont);

    lbl_Status = new QLabel(QStringLiteral("Стартиране..."), this);
    lbl_Status->setObjectName(QStringLiteral("lbl_Status"));

    pb = new QProgressBar(this);
    pb->setObjectName(QStringLiteral("pb"));
    pb->setRange(0, 100);
    pb->setValue(0);
    pb->setTextVisible(false);

    // The title in the upper half, the status line and the bar below it.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 30, 10, 24);
    layout->setSpacing(10);
    layout->addWidget(title, 1);
    auto *progressRows = new QVBoxLayout;
    // These margins add to the outer ones: at a width of 420 the bar starts 20 pixels in and is
    // 380 wide.
    progressRows->setContentsMargins(10, 10, 10, 0);
    progressRows->setSpacing(10);
    progressRows->addWidget(lbl_Status);
    progressRows->addWidget(pb);
    layout->addLayout(progressRows);
    // The window's own size, larger only when the fonts need more room.
    setFixedSize(QSize(420, 200).expandedTo(layout->totalSizeHint()));

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Centring uses the fixed size set above: in an area of 1920 by 1040 at the origin, a
        // window of 420 by 200 goes to 750, 420.
        move(area.left() + (area.width() - width()) / 2,
             area.top() + (area.height() - height()) / 2);
    }
}

void TSplashForm::SetStatus(const QString &text)
{
    lbl_Status->setText(text);
    // Other pending events are handled here too, so their handlers can run before this returns.
    QCoreApplication::processEvents();
}

void TSplashForm::SetPosition(int position)
{
    pb->setValue(position);
    QCoreApplication::processEvents();
}
