#pragma once

#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QAction;
class QEvent;
class QLabel;
class QWidget;

// The link strip of the most used menu commands (the main window's pan_FastMenu):
// one label per command of [Recent] (RecentCommands.h) in count order, left to
// right as far as the strip is wide. A click on a link runs its menu command.
//
// The strip owns the links. Each command is found by its component name as a
// QAction of the window (findChild). Counting a command (CountRecentUse) starts a
// single-shot timer of 500 ms, unless it runs already, whose timeout rebuilds the row
// once, however many commands were counted meanwhile; the links made last install that
// notifier and remove it when they go. An error of that rebuild goes to the
// application-wide handler.
class TRecentLinks : public QObject
{
    Q_OBJECT
public:
    TRecentLinks(QWidget *strip, QWidget *window);
    ~TRecentLinks() override;

    // Frees the links and makes them again from the counts: labels "recent" + n at
    // top 3, from left 8 with 8 between them, captioned with the action's text (its
    // mnemonic marker left out), in the highlight colour. A link whose command can run
    // (its action enabled and visible, and so the menus holding it) is underlined with
    // the hand cursor; any other is shown disabled; each follows its command's state
    // as it changes. A label passing the strip's width is removed and ends the row. A
    // command that is no action of the window raises EQdException "RecentList:
    // Unknown component type"; the links made before it stay.
    void RebuildRecentLinks();

    // The timer that a count starts (for the window's tests and wiring).
    const QTimer &rebuildTimer() const { return m_timer; }

signals:
    // After every rebuild, also one that ended with an error.
    void rebuilt();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makeLinks();
    // Runs the command of link n while it can run (see above); a link
    // whose action is gone raises "RecentList: Unknown component type (2)".
    void linkClicked(int n);
    void rebuildLater();

    QWidget *m_strip;
    QPointer<QWidget> m_window;
    QTimer m_timer;
    std::vector<QPointer<QAction>> m_actions;
};

// Counts the use of the command of a menu action (by its object name).
void CountRecentUse(QAction *action);
