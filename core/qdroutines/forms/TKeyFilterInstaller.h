#pragma once

#include <QChar>
#include <QObject>

class QWidget;

// Attaches a key filter (LengthKeyFilter, DigitKeyFilter, DecimalKeyFilter or one of
// the same form) to a control: each typed character and backspace goes through the
// filter, and a key the filter cancels never reaches the control. Keys without a
// printable character (navigation, Tab, Enter, shortcuts) pass untouched. Owned by
// the control.
class TKeyFilterInstaller : public QObject
{
    Q_OBJECT
public:
    using KeyFilter = void (*)(QWidget *control, int maxLength, QChar &key);

    TKeyFilterInstaller(QWidget *control, int maxLength, KeyFilter filter);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_control;
    int m_maxLength;
    KeyFilter m_filter;
};
