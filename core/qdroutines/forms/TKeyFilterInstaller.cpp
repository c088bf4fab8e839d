/*
 * Reduces a key press to the single character that the key filters work on, and drops the event
 * when the filter hands back a null character.
 */
#include "TKeyFilterInstaller.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

TKeyFilterInstaller::TKeyFilterInstaller(QWidget *control, int maxLength, KeyFilter filter)
    : QObject(control), m_control(control), m_maxLength(maxLength), m_filter(filter)
{
    control->installEventFilter(this);
    // An editable combo box types into its own line edit.
    if (auto *box = qobject_cast<QComboBox *>(control); box && box->lineEdit())
        box->lineEdit()->installEventFilter(this);
}

bool TKeyFilterInstaller::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !m_filter)
        return QObject::eventFilter(watched, event);
    const auto *press = static_cast<QKeyEvent *>(event);
    QChar key;
    if (press->key() == Qt::Key_Backspace)
        key = QChar(8);
    else if (!press->text().isEmpty() && press->text().front().isPrint())
        key = press->text().front();
    else
        return QObject::eventFilter(watched, event);
    // The filter gets m_control, not the watched object: for an editable combo box it reads the
    // box even when its line edit received the key.
    m_filter(m_control, m_maxLength, key);
    // Only null has an effect; another character put in by the filter does not change the event.
    return key.isNull();
}
