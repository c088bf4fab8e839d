/*
 * Shows a small centred notice while a backup runs and keeps the rest of the program from being
 * used for as long as the object exists. The constructor builds and places the window, then
 * disables the other visible top-level windows and remembers each one. Show puts the notice on
 * screen, and the destructor hides it and enables the remembered windows again.
 */
#include "TBackupForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>

TBackupForm::TBackupForm()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_text(new QLabel(QStringLiteral("Данните се архивират..."), this))
{
    setWindowTitle(QStringLiteral("Моля почакайте..."));
    m_text->setObjectName(QStringLiteral("lbl_Text"));
    auto *picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(32, 32));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 16, 24, 16);
    layout->setSpacing(16);
    layout->addWidget(picture);
    layout->addWidget(m_text, 1);
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.left() + (area.width() - width()) / 2,
             area.top() + (area.height() - height()) / 2);
    }

    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        // A window that is already disabled is not remembered, so the destructor leaves it
        // disabled.
        if (window == this || !window->isVisible() || !window->isEnabled())
            continue;
        window->setEnabled(false);
        m_disabled.emplace_back(window);
    }
}

TBackupForm::~TBackupForm()
{
    m_closing = true;
    hide();
    // The pointers are guarded: a window destroyed in the meantime reads as null and is skipped.
    for (const QPointer<QWidget> &window : m_disabled)
        if (window)
            window->setEnabled(true);
}

void TBackupForm::Show()
{
    show();
    raise();
    // Lets the window be drawn now, since the caller may be busy and not return to the event loop
    // for a while.
    QCoreApplication::processEvents();
}

void TBackupForm::closeEvent(QCloseEvent *event)
{
    // Only the end of the archiver closes it.
    if (!m_closing)
        event->ignore();
}

std::unique_ptr<IPleaseWaitWindow> TBackupFormFactory::create()
{
    return std::make_unique<TBackupForm>();
}
