/*
 * Shows the progress of a copy of several files in two bars, without waiting for the user. The
 * constructor builds and centres the window and, when asked to, disables the other visible
 * windows. The copying code calls Show and then moves the bars through pb_all and pb_file, and
 * destroying the object enables the windows again.
 */
#include "TCopyForm.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QProgressBar *newBar(const QString &name, QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setRange(0, 100);
    bar->setValue(0);
    return bar;
}

} // namespace

// The wrappers m_all and m_file take the bars as arguments, so the bars must stay declared before
// them in the class: members are initialised in order of declaration.
TCopyForm::TCopyForm(bool disableOthers)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_allBar(newBar(QStringLiteral("pb_all"), this)),
      m_fileBar(newBar(QStringLiteral("pb_file"), this)), m_all(m_allBar), m_file(m_fileBar)
{
    setWindowTitle(QStringLiteral("Копиране..."));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Общо копирани:"), this));
    layout->addWidget(m_allBar);
    layout->addSpacing(8);
    layout->addWidget(new QLabel(QStringLiteral("Текущ файл:"), this));
    layout->addWidget(m_fileBar);
    setMinimumWidth(360);
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The size must be final by now, hence adjustSize above. A screen area 1920 wide starting
        // at 0 and a window 360 wide give x = 780.
        move(area.left() + (area.width() - width()) / 2,
             area.top() + (area.height() - height()) / 2);
    }

    if (disableOthers) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            // Windows found disabled are left out of the list, so the destructor does not enable
            // them.
            if (window == this || !window->isVisible() || !window->isEnabled())
                continue;
            window->setEnabled(false);
            m_disabled.emplace_back(window);
        }
    }
}

TCopyForm::~TCopyForm()
{
    hide();
    for (const QPointer<QWidget> &window : m_disabled)
        if (window)
            window->setEnabled(true);
}

void TCopyForm::Show()
{
    show();
    raise();
    // Draws the window before the copy starts, as Show returns at once and starts no event loop of
    // its own.
    QCoreApplication::processEvents();
}

std::unique_ptr<ICopyWindow> TCopyFormFactory::create(bool disableOthers)
{
    return std::make_unique<TCopyForm>(disableOthers);
}
