#include "TRecentLinks.h"

#include <exception>
#include <functional>

#include <QAction>
#include <QCursor>
#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QWidget>

#include "EQdException.h"
#include "ErrorLog.h"
#include "RecentCommands.h"

namespace {

const QString s_linkPrefix = QStringLiteral("recent");
constexpr int LinkTop = 3;
constexpr int LinkGap = 8;
constexpr int RebuildDelayMs = 500;

// The links whose timer the counts start: the last made.
TRecentLinks *s_notified = nullptr;

// The caption of a menu action as the user reads it: "&&" is one "&", a single "&"
// marks the mnemonic and is left out.
QString captionOf(const QString &text)
{
    QString caption;
    caption.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && ++i >= text.size())
            break;
        caption += text[i];
    }
    return caption;
}

// The command of an action can be run: it is enabled and visible, and so is a menu
// that holds it (a menu hidden as a whole, as the month's options without a sheet,
// hides its items too).
bool isRunnable(const QAction *action)
{
    if (!action->isEnabled() || !action->isVisible())
        return false;
    bool inMenu = false;
    for (QObject *holder : action->associatedObjects()) {
        const auto *menu = qobject_cast<const QMenu *>(holder);
        if (!menu)
            continue;
        inMenu = true;
        if (isRunnable(menu->menuAction()))
            return true;
    }
    return !inMenu;
}

// Calls changed whenever the action or a menu that holds it changes, while the
// receiver lives.
void watchAction(QAction *action, QObject *receiver, const std::function<void()> &changed)
{
    QObject::connect(action, &QAction::changed, receiver, changed);
    for (QObject *holder : action->associatedObjects()) {
        if (auto *menu = qobject_cast<QMenu *>(holder))
            watchAction(menu->menuAction(), receiver, changed);
    }
}

// A link shows its command's state: an active link is underlined in the highlight
// colour with the hand cursor; one whose command cannot run is shown disabled.
void showLinkState(QLabel *label, const QAction *action)
{
    const bool active = isRunnable(action);
    label->setEnabled(active);
    QFont font = label->font();
    font.setUnderline(active);
    label->setFont(font);
    if (active)
        label->setCursor(Qt::PointingHandCursor);
    else
        label->unsetCursor();
}

} // namespace

TRecentLinks::TRecentLinks(QWidget *strip, QWidget *window)
    : QObject(strip), m_strip(strip), m_window(window)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(RebuildDelayMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { rebuildLater(); });
    // The rebuild comes 500 ms after the first count, however many follow it.
    SetRecentUseNotifier([this] {
        if (!m_timer.isActive())
            m_timer.start();
    });
    s_notified = this;
}

TRecentLinks::~TRecentLinks()
{
    if (s_notified != this)
        return;
    SetRecentUseNotifier({});
    s_notified = nullptr;
}

void TRecentLinks::RebuildRecentLinks()
{
    try {
        makeLinks();
    } catch (...) {
        emit rebuilt();
        throw;
    }
    emit rebuilt();
}

void TRecentLinks::makeLinks()
{
    m_actions.clear();
    for (QWidget *child : m_strip->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        delete child;

    const std::vector<TDolmFunc> commands = LoadRecentCommands(RecentIniFileName());
    const int width = m_strip->contentsRect().width();
    int x = LinkGap;
    for (std::size_t n = 0; n < commands.size(); ++n) {
        QAction *action = m_window ? m_window->findChild<QAction *>(commands[n].Name) : nullptr;
        if (!action)
            throw EQdException(QStringLiteral("RecentList: Unknown component type"));
        auto *label = new QLabel(captionOf(action->text()), m_strip);
        label->setObjectName(s_linkPrefix + QString::number(n));
        QPalette palette = label->palette();
        const QColor highlight = m_strip->palette().color(QPalette::Highlight);
        palette.setColor(QPalette::Active, QPalette::WindowText, highlight);
        palette.setColor(QPalette::Inactive, QPalette::WindowText, highlight);
        label->setPalette(palette);
        showLinkState(label, action);
        watchAction(action, label, [label, action = QPointer<QAction>(action)] {
            if (action)
                showLinkState(label, action);
        });
        label->adjustSize();
        label->move(x, LinkTop);
        if (x + label->width() > width) {
            // The row ends at the first link that does not fit.
            delete label;
            break;
        }
        label->installEventFilter(this);
        label->show();
        m_actions.emplace_back(action);
        x += label->width() + LinkGap;
    }
}

bool TRecentLinks::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *label = qobject_cast<QLabel *>(watched);
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (label && label->parent() == m_strip && mouse->button() == Qt::LeftButton
            && label->rect().contains(mouse->position().toPoint())
            && label->objectName().startsWith(s_linkPrefix)) {
            bool ok = false;
            const int n = label->objectName().mid(s_linkPrefix.size()).toInt(&ok);
            if (ok) {
                // A click is a slot of its own: nothing unwinds into the event loop.
                try {
                    linkClicked(n);
                } catch (...) {
                    HandleApplicationException(std::current_exception());
                }
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void TRecentLinks::linkClicked(int n)
{
    QAction *action = n >= 0 && n < int(m_actions.size()) ? m_actions[std::size_t(n)].data() : nullptr;
    if (!action)
        throw EQdException(QStringLiteral("RecentList: Unknown component type (2)"));
    // A command hidden (debug only, or its menu without a sheet) or disabled (a locked
    // month) is not run from a link.
    if (isRunnable(action))
        action->trigger();
}

void TRecentLinks::rebuildLater()
{
    try {
        RebuildRecentLinks();
    } catch (...) {
        HandleApplicationException(std::current_exception());
    }
}

void CountRecentUse(QAction *action)
{
    if (action)
        CountRecentUse(action->objectName());
}
