#pragma once

#include <functional>
#include <vector>

#include <QFrame>
#include <QString>

class QToolButton;
class QVBoxLayout;

// The exclusion groups of the main window's side bar: the buttons that switch the
// information bar's pages ("Обезщ.", "Удръжки", "Дискета") and those that dock a
// pane under the grid ("Легенда", "Майчинство").
enum TSideBarGroup : int { sbgNone = 0, sbgInfoPages = 1, sbgBottomPane = 2 };

// The side bar of the payroll sheet: checkable buttons, each with its click handler.
// Buttons of one exclusion group (a group above 0) exclude each other: one going
// down raises the others of its group without running their handlers; all may be
// up. A click of the user and ToggleAndClick (the menu items' path) are one code
// path: the button changes its state, then its handler runs, reading the new state.
class TSideBar : public QFrame
{
    Q_OBJECT
public:
    explicit TSideBar(QWidget *parent = nullptr);
    ~TSideBar() override;

    // Adds a button named name (its object name) with the caption; group 0: excludes
    // none. Buttons added later take their place below the others.
    QToolButton *AddButton(const QString &name, const QString &caption, int group, std::function<void()> click);
    QToolButton *Button(const QString &name) const;

    // Toggles the button and runs its handler, as a click does.
    void ToggleAndClick(const QString &name);
    // A button that is down goes up and its handler runs.
    void RaiseAndClick(const QString &name);
    // Sets the state without running the handler (the exclusions apply).
    void SetDown(const QString &name, bool down);
    bool IsDown(const QString &name) const;

private:
    struct Entry {
        QToolButton *button;
        int group;
        std::function<void()> click;
    };
    const Entry *find(const QString &name) const;
    void excludeOthers(const Entry &entry);
    void clicked(const QString &name);

    std::vector<Entry> m_entries;
    QVBoxLayout *m_layout = nullptr;
};
