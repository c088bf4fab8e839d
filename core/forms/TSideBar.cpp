/*
 * Keeps a column of checkable buttons, each stored with its exclusion group and handler and looked
 * up by object name. A user's click arrives through the button's signal, while the program's calls
 * set the state directly; both then raise the rest of the group before the handler runs. An
 * unknown name changes nothing and runs no handler.
 */
#include "TSideBar.h"

#include <QToolButton>
#include <QVBoxLayout>

#include "SlotGuard.h"

TSideBar::TSideBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pan_SideBar"));
    setFrameShape(QFrame::StyledPanel);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(2);
    m_layout->addStretch(1);
}

TSideBar::~TSideBar() = default;

QToolButton *TSideBar::AddButton(const QString &name, const QString &caption, int group,
                                 std::function<void()> click)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(caption);
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setMinimumHeight(button->fontMetrics().height() * 2 + 8);
    // The last layout item is the stretch from the constructor, so inserting just before it keeps
    // the buttons packed at the top in the order they were added.
    m_layout->insertWidget(m_layout->count() - 1, button);
    m_entries.push_back({button, group, std::move(click)});
    connect(button, &QToolButton::clicked, this, [this, name] { clicked(name); });
    return button;
}

const TSideBar::Entry *TSideBar::find(const QString &name) const
{
    for (const Entry &entry : m_entries) {
        if (entry.button->objectName() == name)
            return &entry;
    }
    return nullptr;
}

QToolButton *TSideBar::Button(const QString &name) const
{
    const Entry *entry = find(name);
    return entry ? entry->button : nullptr;
}

bool TSideBar::IsDown(const QString &name) const
{
    const Entry *entry = find(name);
    return entry && entry->button->isChecked();
}

void TSideBar::excludeOthers(const Entry &entry)
{
    // Only a button that is down raises others; one going up leaves its group alone, which is how
    // a whole group can be up.
    if (entry.group == 0 || !entry.button->isChecked())
        return;
    for (const Entry &other : m_entries) {
        if (&other != &entry && other.group == entry.group)
            other.button->setChecked(false);
    }
}

void TSideBar::SetDown(const QString &name, bool down)
{
    const Entry *entry = find(name);
    if (!entry)
        return;
    // setChecked does not emit the clicked signal, so no handler runs from here.
    entry->button->setChecked(down);
    excludeOthers(*entry);
}

void TSideBar::clicked(const QString &name)
{
    RunGuarded([this, name] {
        const Entry *entry = find(name);
        if (!entry)
            return;
        // The button has already toggled itself when its signal arrives, so only the exclusion is
        // left to do.
        excludeOthers(*entry);
        if (entry->click)
            entry->click();
    });
}

void TSideBar::ToggleAndClick(const QString &name)
{
    const Entry *entry = find(name);
    if (!entry)
        return;
    entry->button->setChecked(!entry->button->isChecked());
    excludeOthers(*entry);
    if (entry->click)
        entry->click();
}

void TSideBar::RaiseAndClick(const QString &name)
{
    // The toggle can only raise here, because the button is known to be down.
    if (IsDown(name))
        ToggleAndClick(name);
}
