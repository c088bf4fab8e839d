#pragma once

#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

#include "TMenuCommand.h"

class QAction;
class QMenu;
class QMenuBar;

// The services of the main window that the marks of a command call.
class IMenuCommandHost
{
public:
    virtual ~IMenuCommandHost() = default;
    virtual bool EnsureEntryClosed() = 0;
    virtual bool IsEditLocked() = 0;
    // Posts a pending edit of the sheet; false when the post was refused.
    virtual bool PostPendingEdit() = 0;
    // Asks about a pending edit (Yes/No/Cancel); false on Cancel or a refused post.
    virtual bool AskPendingEdit() = 0;
    virtual void CountUse(QAction *action) = 0;
};

// The main menu built from its table: the menus in the order of the command map,
// each holding its items by place; a menu without a visible item is not shown. The
// code that runs an item carries out its marks around the handler, and every error
// that escapes ends in the application-wide handler.
class TMainMenu : public QObject
{
    Q_OBJECT
public:
    TMainMenu(QMenuBar *bar, IMenuCommandHost &host, QObject *parent = nullptr);
    ~TMainMenu() override;

    // The menus of the command map, in their order.
    static const QStringList &MenuOrder();

    // Adds a row; the menu bar is built again.
    void Add(TMenuCommand command);
    const std::vector<TMenuCommand> &Commands() const { return m_commands; }

    // The item's action (a child of the menu bar's window), nullptr when none.
    QAction *Action(const QString &name) const;
    // A menu or submenu by its caption, nullptr when none.
    QMenu *Menu(const QString &caption) const;

    // Runs an item as a click does, marks included.
    void Run(const QString &name);

    // Reads the visibility rules again.
    void ApplyVisibility();
    // Shows or hides a whole menu (shown only while it has a visible item).
    void SetMenuAllowed(const QString &caption, bool allowed);
    // Enables or disables the items marked mkDisabledWhenLocked.
    void ApplyMonthLock(bool locked);

private:
    void rebuild();
    void run(const TMenuCommand &command, QAction *action);

    QMenuBar *m_bar;
    IMenuCommandHost &m_host;
    std::vector<TMenuCommand> m_commands;
    std::vector<QMenu *> m_menus;
    std::vector<QAction *> m_actions;
    QStringList m_barred;
    bool m_locked = false;
};
