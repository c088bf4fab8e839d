/*
 * Builds the menu bar and two popup menus from a table of commands and runs the commands together
 * with their marks. m_commands and m_actions run in parallel: one index gives a row and its
 * action, and rows are only appended, so an index stays valid. Add() appends a row and rebuilds
 * the menus around the existing actions. Menu clicks, Run() and bound controls all end in
 * RunMarked(), which asks the host for each precondition before it calls the handler.
 */
#include "TMainMenu.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include "ErrorLog.h"

TMainMenu::TMainMenu(QMenuBar *bar, IMenuCommandHost &host, QObject *parent)
    : QObject(parent), m_bar(bar), m_host(host)
{
    // Both popups must exist before the first Add(): rebuild() recognises a popup row by finding
    // its menu name among them.
    auto *grid = new QMenu(bar);
    grid->setObjectName(GridPopup());
    m_popups.push_back(grid);
    auto *copy = new QMenu(bar);
    copy->setObjectName(CopyPopup());
    m_popups.push_back(copy);
}

TMainMenu::~TMainMenu() = default;

const QStringList &TMainMenu::MenuOrder()
{
    // The position is the sort rank. The empty string at index 6 stands for items placed directly
    // in the bar, so they follow the six named menus.
    static const QStringList order{
        QStringLiteral("&Въвеждане"), QStringLiteral("&Опции за месеца"), QStringLiteral("&Справки"),
        QStringLiteral("&Настройки"), QStringLiteral("&Сервиз"), QStringLiteral("&Помощ"), QString()};
    return order;
}

const QString &TMainMenu::GridPopup()
{
    static const QString name = QStringLiteral("grid1");
    return name;
}

const QString &TMainMenu::CopyPopup()
{
    static const QString name = QStringLiteral("pm_Kopirane");
    return name;
}

void TMainMenu::Add(TMenuCommand command)
{
    // The action lives as long as the window: links and counts find it by name.
    QObject *owner = m_bar->parent() ? m_bar->parent() : m_bar;
    // A row captioned "-" is a separator, drawn without a text.
    const bool separator = command.Caption == QStringLiteral("-");
    auto *action = new QAction(separator ? QString() : command.Caption, owner);
    action->setObjectName(command.Name);
    action->setSeparator(separator);
    const std::size_t index = m_commands.size();
    // The slot captures the index, not a reference: a later push_back may move the rows in memory,
    // while the index still finds the same row.
    connect(action, &QAction::triggered, this, [this, index] { run(m_commands[index], m_actions[index]); });
    m_commands.push_back(std::move(command));
    m_actions.push_back(action);
    rebuild();
}

QAction *TMainMenu::Action(const QString &name) const
{
    for (QAction *action : m_actions) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

QMenu *TMainMenu::Menu(const QString &caption) const
{
    for (QMenu *menu : m_menus) {
        if (menu->title() == caption)
            return menu;
    }
    return nullptr;
}

QMenu *TMainMenu::Popup(const QString &name) const
{
    for (QMenu *popup : m_popups) {
        if (popup->objectName() == name)
            return popup;
    }
    return nullptr;
}

// An unknown name runs nothing. Names should be unique: Action() returns the first match, while
// this loop runs each one.
void TMainMenu::Run(const QString &name)
{
    for (std::size_t i = 0; i < m_commands.size(); ++i) {
        if (m_commands[i].Name == name)
            run(m_commands[i], m_actions[i]);
    }
}

bool TMainMenu::IsEditLocked(const QDate &month)
{
    return m_host.IsEditLocked(month);
}

void TMainMenu::Bind(QWidget *control, const QString &name)
{
    const std::size_t index = m_bound.size();
    m_bound.push_back({control, name, 0, {}});
    // A button reports mouse and keyboard clicks itself; another widget is watched for mouse
    // releases in eventFilter().
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        connect(button, &QAbstractButton::clicked, this, [this, index] { runBound(m_bound[index]); });
    else
        control->installEventFilter(this);
}

void TMainMenu::Bind(QAbstractButton *button, unsigned marks, std::function<bool()> handler)
{
    const std::size_t index = m_bound.size();
    m_bound.push_back({button, QString(), marks, std::move(handler)});
    connect(button, &QAbstractButton::clicked, this, [this, index] { runBound(m_bound[index]); });
}

bool TMainMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        auto *widget = qobject_cast<QWidget *>(watched);
        // The release counts only inside the widget, so dragging off it before letting go runs
        // nothing.
        if (widget && mouse->button() == Qt::LeftButton && widget->isEnabled()
            && widget->rect().contains(mouse->position().toPoint())) {
            for (const TBoundControl &bound : m_bound) {
                if (bound.Control == widget) {
                    runBound(bound);
                    return true;
                }
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void TMainMenu::runBound(const TBoundControl &bound)
{
    if (!bound.Name.isEmpty())
        Run(bound.Name);
    else
        RunMarked(bound.Marks, bound.Handler);
}

void TMainMenu::rebuild()
{
    // The actions belong to the window (or to a bar without a parent), so clearing the bar and the
    // popups only detaches them; the bar's menus are made anew.
    m_bar->clear();
    for (QMenu *menu : m_menus)
        menu->deleteLater();
    m_menus.clear();
    for (QMenu *popup : m_popups)
        popup->clear();

    // Indexes are sorted instead of the rows, because the click slots refer to rows by position.
    std::vector<std::size_t> order(m_commands.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    auto menuRank = [](const QString &menu) {
        const auto at = MenuOrder().indexOf(menu);
        // Named menus rank 0 to 5, bar items 6, and other names, popups included, 7.
        return at < 0 ? int(MenuOrder().size()) : int(at);
    };
    // Stable, so rows with equal rank and place keep the order in which they were added.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int ra = menuRank(m_commands[a].Menu);
        const int rb = menuRank(m_commands[b].Menu);
        return ra != rb ? ra < rb : m_commands[a].Place < m_commands[b].Place;
    });

    QMenu *current = nullptr;
    for (std::size_t i : order) {
        const TMenuCommand &command = m_commands[i];
        if (command.Menu.isEmpty()) {
            current = nullptr;
            m_bar->addAction(m_actions[i]);
            continue;
        }
        if (QMenu *popup = Popup(command.Menu)) {
            popup->addAction(m_actions[i]);
            continue;
        }
        if (!current || current->title() != command.Menu) {
            current = new QMenu(command.Menu, m_bar);
            m_menus.push_back(current);
            m_bar->addMenu(current);
        }
        if (command.SubMenu.isEmpty()) {
            current->addAction(m_actions[i]);
            continue;
        }
        QMenu *submenu = nullptr;
        for (QAction *item : current->actions()) {
            if (item->menu() && item->menu()->title() == command.SubMenu)
                submenu = item->menu();
        }
        if (!submenu) {
            submenu = new QMenu(command.SubMenu, current);
            m_menus.push_back(submenu);
            current->addMenu(submenu);
        }
        submenu->addAction(m_actions[i]);
    }
    // The menus are new and the added action starts enabled, so the visibility and the remembered
    // lock must be applied again.
    ApplyVisibility();
    ApplyMonthLock(m_locked);
}

void TMainMenu::ApplyVisibility()
{
    for (std::size_t i = 0; i < m_commands.size(); ++i) {
        const TMenuCommand &command = m_commands[i];
        m_actions[i]->setVisible(!command.Visible || command.Visible());
    }
    // A submenu comes after its menu: it is settled first.
    for (auto it = m_menus.rbegin(); it != m_menus.rend(); ++it) {
        QMenu *menu = *it;
        // Separators alone do not keep a menu shown, and a barred caption hides it even when it
        // has visible items.
        bool anyVisible = false;
        for (QAction *action : menu->actions())
            anyVisible = anyVisible || (action->isVisible() && !action->isSeparator());
        menu->menuAction()->setVisible(anyVisible && !m_barred.contains(menu->title()));
    }
}

void TMainMenu::SetMenuAllowed(const QString &caption, bool allowed)
{
    // Removing first keeps a caption in the list at most once. Since captions are stored, the ban
    // outlives the menus that rebuild() replaces.
    m_barred.removeAll(caption);
    if (!allowed)
        m_barred << caption;
    ApplyVisibility();
}

void TMainMenu::ApplyMonthLock(bool locked)
{
    m_locked = locked;
    for (std::size_t i = 0; i < m_commands.size(); ++i) {
        if (m_commands[i].Marks & mkDisabledWhenLocked)
            m_actions[i]->setEnabled(!locked);
    }
}

void TMainMenu::run(const TMenuCommand &command, QAction *action)
{
    RunMarked(command.Marks, command.Handler, action);
}

// The open editor is committed whatever the marks; then each marked check may end the command
// before its handler. With mkCounts | mkPending (1 + 8 = 9) the pending edit is posted, the
// handler runs and, if it gives true, the use is counted. A missing handler counts as success.
void TMainMenu::RunMarked(unsigned marks, const std::function<bool()> &handler, QAction *countAs)
{
    try {
        if (!m_host.CommitOpenEditor())
            return;
        if ((marks & mkClosed) && !m_host.EnsureEntryClosed())
            return;
        // What a locked month disables never changes it by another way either.
        if ((marks & (mkLocked | mkDisabledWhenLocked)) && m_host.IsEditLocked())
            return;
        if ((marks & mkAsk) && !m_host.AskPendingEdit())
            return;
        if ((marks & mkPending) && !m_host.PostPendingEdit())
            return;
        const bool counts = handler ? handler() : true;
        if ((marks & mkCounts) && counts && countAs)
            m_host.CountUse(countAs);
    } catch (...) {
        // Calls arrive from Qt signals and events, and an exception must not travel through Qt's
        // event loop, so it ends here.
        HandleApplicationException(std::current_exception());
    }
}
