/*
 * Keeps label and edit pairs and sets them out in rows on their panel. Both the size hint and
 * setGeometry feed the widths from placedWidths to PlaceAutoFields, so the height asked for and
 * the real placement follow the same rows as long as the width is the same. To Qt each pair counts
 * as two items, the label at the even index and the edit at the odd one.
 */
#include "TAutoFieldLayout.h"

#include <vector>

#include <QLabel>
#include <QLineEdit>
#include <QWidgetItem>

#include "AutoFieldPlacement.h"

TAutoFieldLayout::TAutoFieldLayout(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

TAutoFieldLayout::~TAutoFieldLayout()
{
    clearFields();
}

void TAutoFieldLayout::addField(QLabel *label, QLineEdit *edit, int width)
{
    // Storing items does not parent their widgets; addChildWidget makes them children of the
    // panel.
    addChildWidget(label);
    addChildWidget(edit);
    m_fields.append({new QWidgetItem(label), new QWidgetItem(edit), width});
    invalidate();
}

void TAutoFieldLayout::clearFields()
{
    for (const Field &field : m_fields) {
        // Deleting a QWidgetItem frees only the wrapper; the label and edit live on.
        delete field.label;
        delete field.edit;
    }
    m_fields.clear();
    invalidate();
}

int TAutoFieldLayout::rowHeight() const
{
    // With no field to measure, a throwaway label and edit give the height.
    if (m_fields.isEmpty()) {
        const QLabel label;
        const QLineEdit edit;
        return label.sizeHint().height() + edit.sizeHint().height();
    }
    return m_fields.first().label->sizeHint().height() + m_fields.first().edit->sizeHint().height();
}

void TAutoFieldLayout::addItem(QLayoutItem *item)
{
    // Only addField places widgets here.
    delete item;
}

int TAutoFieldLayout::count() const
{
    return int(m_fields.size()) * 2;
}

QLayoutItem *TAutoFieldLayout::itemAt(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    const Field &field = m_fields[index / 2];
    return index % 2 == 0 ? field.label : field.edit;
}

QLayoutItem *TAutoFieldLayout::takeAt(int index)
{
    // Fields leave only as pairs, through clearFields; a widget deleted on its own
    // is taken out with its partner.
    if (index < 0 || index >= count())
        return nullptr;
    // Index 3, for example, is the edit of pair 1. Its item goes to the caller, who then owns it,
    // and the label's item is deleted here.
    Field field = m_fields.takeAt(index / 2);
    QLayoutItem *taken = index % 2 == 0 ? field.label : field.edit;
    QLayoutItem *partner = index % 2 == 0 ? field.edit : field.label;
    delete partner;
    invalidate();
    return taken;
}

std::vector<int> TAutoFieldLayout::placedWidths() const
{
    // A label wider than its box widens the box's place, so no label runs into the
    // next one whatever the font.
    std::vector<int> widths;
    // A box of 60 under a label of 85 takes a place of 85.
    for (const Field &field : m_fields)
        widths.push_back(qMax(field.width, field.label->sizeHint().width()));
    return widths;
}

int TAutoFieldLayout::layoutHeight(int width) const
{
    const std::vector<int> widths = placedWidths();
    const std::vector<TAutoFieldPlace> places = PlaceAutoFields(widths, m_margin, m_spacing, width);
    // The last place gives the row count: with Row 2, margin 10 and a row height of 40, the result
    // is 10 + 3 * 40 + 10 = 140.
    const int rows = places.empty() ? 0 : places.back().Row + 1;
    return m_margin + rows * rowHeight() + m_margin;
}

QSize TAutoFieldLayout::sizeHint() const
{
    const QWidget *panel = parentWidget();
    const int width = panel ? panel->width() : 0;
    return {width, layoutHeight(width)};
}

QSize TAutoFieldLayout::minimumSize() const
{
    return sizeHint();
}

void TAutoFieldLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const std::vector<int> widths = placedWidths();
    const std::vector<TAutoFieldPlace> places = PlaceAutoFields(widths, m_margin, m_spacing, rect.width());
    const int height = rowHeight();
    for (int i = 0; i < m_fields.size(); ++i) {
        const Field &field = m_fields[i];
        // Only the top margin is added here, since PlaceAutoFields already receives the margin for
        // the left edges. The edit keeps its own width even where its label widened the place.
        const int top = rect.top() + m_margin + places[i].Row * height;
        const int left = rect.left() + places[i].Left;
        const int labelHeight = field.label->sizeHint().height();
        field.label->setGeometry(QRect(left, top, field.label->sizeHint().width(), labelHeight));
        field.edit->setGeometry(QRect(left, top + labelHeight, field.width, field.edit->sizeHint().height()));
    }
}
