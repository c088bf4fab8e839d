#include "TRecentLinks.h"

#include <exception>

#include <QAction>
#include <QCursor>
#include <QFont>
#include <QLabel>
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
        QFont font = label->font();
        font.setUnderline(true);
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, m_strip->palette().color(QPalette::Highlight));
        label->setPalette(palette);
        label->setCursor(Qt::PointingHandCursor);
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
    // A command hidden (debug only) or disabled (a locked month) is not run from a link.
    if (action->isVisible() && action->isEnabled())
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
