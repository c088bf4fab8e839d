#pragma once

#include <functional>
#include <vector>

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "TMenuCommand.h"

class QAbstractButton;
class QAction;
class QMenu;
class QMenuBar;

// The services of the main window that the marks of a command call.
class IMenuCommandHost
{
public:
    virtual ~IMenuCommandHost() = default;
    // Writes a cell editor left open into its row before any command runs; false
    // when its text was refused (the reason was shown): the command does not run.
    virtual bool CommitOpenEditor() = 0;
    virtual bool EnsureEntryClosed() = 0;
    virtual bool IsEditLocked() = 0;
    // The same check for another month (one a command writes besides the shown one).
    virtual bool IsEditLocked(const QDate &month) = 0;
    // Posts a pending edit of the sheet; false when the post was refused.
    virtual bool PostPendingEdit() = 0;
    // Asks about a pending edit (Yes/No/Cancel); false on Cancel or a refused post.
    virtual bool AskPendingEdit() = 0;
    virtual void CountUse(QAction *action) = 0;
};

// A control (button or label) that runs a command through the runner: a row of the
// table by its name, or a command of its own with its marks.
struct TBoundControl {
    QPointer<QWidget> Control;
    // The row run; empty: Handler with Marks.
    QString Name;
    unsigned Marks = 0;
    std::function<bool()> Handler;
};

// The main menu built from its table: the menus in the order of the command map,
// each holding its items by place (submenus included); a menu without a visible item
// is not shown. Rows whose menu names a popup menu (GridPopup(), CopyPopup()) go into that popup,
// not into the menu bar. The code that runs an item carries out its marks around the
// handler, and every error that escapes ends in the application-wide handler; bound
// buttons and labels run through the same code.
class TMainMenu : public QObject
{
    Q_OBJECT
public:
    TMainMenu(QMenuBar *bar, IMenuCommandHost &host, QObject *parent = nullptr);
    ~TMainMenu() override;

    // The menus of the command map, in their order.
    static const QStringList &MenuOrder();
    // The menu name of the rows of the payroll grid's popup menu.
    static const QString &GridPopup();
    // The menu name of the rows of the side bar's "Копиране" popup (the declarations).
    static const QString &CopyPopup();

    // Adds a row; the menu bar is built again.
    void Add(TMenuCommand command);
    const std::vector<TMenuCommand> &Commands() const { return m_commands; }

    // The item's action (a child of the menu bar's window), nullptr when none.
    QAction *Action(const QString &name) const;
    // A menu or submenu by its caption, nullptr when none.
    QMenu *Menu(const QString &caption) const;
    // A popup menu by its name (GridPopup(), CopyPopup()); it always exists.
    QMenu *Popup(const QString &name) const;

    // Runs an item as a click does, marks included.
    void Run(const QString &name);
    // Runs a command that is no row of the table with the marks of a row; countAs is
    // the item whose use it counts (mkCounts), nullptr for none.
    void RunMarked(unsigned marks, const std::function<bool()> &handler, QAction *countAs = nullptr);
    // The check a command makes for a month other than the shown one before it writes
    // it: true (after the warning) when that month is locked.
    bool IsEditLocked(const QDate &month);

    // A button (its click) or another widget (a left click on it) runs a row.
    void Bind(QWidget *control, const QString &name);
    // A button runs a command of its own with the marks of a row.
    void Bind(QAbstractButton *button, unsigned marks, std::function<bool()> handler);
    const std::vector<TBoundControl> &BoundControls() const { return m_bound; }

    // Reads the visibility rules again.
    void ApplyVisibility();
    // Shows or hides a whole menu (shown only while it has a visible item).
    void SetMenuAllowed(const QString &caption, bool allowed);
    // Enables or disables the items marked mkDisabledWhenLocked.
    void ApplyMonthLock(bool locked);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    void run(const TMenuCommand &command, QAction *action);
    void runBound(const TBoundControl &bound);

    QMenuBar *m_bar;
    IMenuCommandHost &m_host;
    std::vector<TMenuCommand> m_commands;
    std::vector<QMenu *> m_menus;
    std::vector<QMenu *> m_popups;
    std::vector<QAction *> m_actions;
    std::vector<TBoundControl> m_bound;
    QStringList m_barred;
    bool m_locked = false;
};
