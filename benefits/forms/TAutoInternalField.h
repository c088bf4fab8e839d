#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointer>


// One generated pair of the field generator: the tag, the edit box, its label and
// the type the box's text converts to. It owns the two widgets: when it goes, they
// are hidden and freed by the event loop (never inside one of their own events).
class TAutoInternalField
{
public:
    TAutoInternalField(int Tag, QLineEdit *Edit, QLabel *Label, int ValueType);
    ~TAutoInternalField();
    TAutoInternalField(const TAutoInternalField &) = delete;
    TAutoInternalField &operator=(const TAutoInternalField &) = delete;

    int Tag() const { return m_tag; }
    QLineEdit *Edit() const { return m_edit; }
    QLabel *Label() const { return m_label; }
    int ValueType() const { return m_valueType; }

private:
    int m_tag;
    QPointer<QLineEdit> m_edit;
    QPointer<QLabel> m_label;
    int m_valueType;
};
