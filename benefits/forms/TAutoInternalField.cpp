/*
 * Hides a generated pair's widgets and hands them to deleteLater; the QPointers skip a widget that
 * has already been destroyed.
 */
#include "TAutoInternalField.h"

#include <QLabel>
#include <QLineEdit>

TAutoInternalField::TAutoInternalField(int Tag, QLineEdit *Edit, QLabel *Label, int ValueType)
    : m_tag(Tag), m_edit(Edit), m_label(Label), m_valueType(ValueType)
{
}

TAutoInternalField::~TAutoInternalField()
{
    if (m_edit) {
        m_edit->hide();
        m_edit->deleteLater();
    }
    if (m_label) {
        m_label->hide();
        m_label->deleteLater();
    }
}
