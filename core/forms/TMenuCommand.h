#pragma once

#include <functional>

#include <QString>

// What the code running a command of the main menu does around its handler.
enum TMenuMark : unsigned {
    // After the handler, one use of the item is counted in the recently used commands.
    mkCounts = 1u << 0,
    // The command runs only while the payroll sheet is closed (EnsureEntryClosed).
    mkClosed = 1u << 1,
    // The command runs only when the shown month may be changed (IsEditLocked).
    mkLocked = 1u << 2,
    // A pending edit of the sheet is posted first; a refused post ends the command.
    mkPending = 1u << 3,
    // A pending edit is settled by the question first; Cancel ends the command.
    mkAsk = 1u << 4,
    // The item is disabled while the shown month is locked (ApplyMonthLock).
    mkDisabledWhenLocked = 1u << 5,
};

// One row of the main menu's table.
struct TMenuCommand {
    // The caption of the menu holding the item; empty: the item stands in the menu
    // bar itself.
    QString Menu;
    // The item's caption, "&" before the access key.
    QString Caption;
    // The item's object name: the name under which its uses are counted and by which
    // the quick-access links find it.
    QString Name;
    // The item's place in the command map; the items of a menu are shown by place.
    int Place = 0;
    unsigned Marks = 0;
    // The visibility rule; empty: always visible.
    std::function<bool()> Visible;
    // The command. It gives false when it ended early and its use does not count.
    std::function<bool()> Handler;
    // The caption of the submenu of Menu holding the item; empty: the item stands in
    // Menu itself. The submenu stands where its first item by place stands.
    QString SubMenu = QString();
};
