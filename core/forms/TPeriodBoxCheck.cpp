/*
 * Watches the focus of two line edits and runs the supplied check when one is left. FocusIn marks
 * a box as unchecked, and FocusOut or CheckForOk() settles it through CheckBox().
 */
#include "TPeriodBoxCheck.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

TPeriodBoxCheck::TPeriodBoxCheck(QLineEdit *Month, QLineEdit *Year, QList<QWidget *> Buttons,
                                 TCheck Check, bool SelectRefused, QObject *Parent)
    : QObject(Parent), m_month(Month), m_year(Year), m_buttons(std::move(Buttons)),
      m_check(std::move(Check)), m_selectRefused(SelectRefused)
{
    m_month->installEventFilter(this);
    m_year->installEventFilter(this);
}

bool TPeriodBoxCheck::CheckBox(QLineEdit *Box)
{
    // A warning shown by m_check can move the focus and bring another call here; it is passed as
    // valid so that warnings do not nest.
    if (m_checking)
        return true;
    m_checking = true;
    m_unchecked = false;
    const bool ok = m_check(Box);
    m_checking = false;
    if (!ok) {
        Box->setFocus(Qt::OtherFocusReason);
        if (m_selectRefused)
            Box->selectAll();
    }
    // Cleared again because setFocus() above can raise FocusIn, which marks the box as unchecked.
    m_unchecked = false;
    return ok;
}

bool TPeriodBoxCheck::CheckForOk()
{
    // The last box goes first, so its warning comes before the other's.
    if (m_unchecked && m_lastBox && !CheckBox(m_lastBox))
        return false;
    for (QLineEdit *box : {m_month, m_year}) {
        if (!CheckBox(box))
            return false;
    }
    return true;
}

bool TPeriodBoxCheck::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == m_month || Watched == m_year) {
        auto *box = static_cast<QLineEdit *>(Watched);
        if (Event->type() == QEvent::FocusIn) {
            m_lastBox = box;
            m_unchecked = true;
        } else if (Event->type() == QEvent::FocusOut && m_unchecked) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(Event)->reason();
            // After a click on a button the box stays unchecked, which leaves the check to
            // CheckForOk().
            const bool buttonClicked =
                reason == Qt::MouseFocusReason && m_buttons.contains(QApplication::focusWidget());
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !buttonClicked)
                CheckBox(box);
        }
    }
    return QObject::eventFilter(Watched, Event);
}
