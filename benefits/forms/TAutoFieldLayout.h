#pragma once

#include <vector>

#include <QLayout>
#include <QList>

class QLabel;
class QLineEdit;

// Places the generator's labelled boxes on their panel by PlaceAutoFields: rows and
// left edges from the edits' widths (or their labels' when wider), the margin, the
// spacing and the panel's width;
// a row is as high as a label and an edit together (their size hints), so the
// placement follows fonts and scaling.
class TAutoFieldLayout : public QLayout
{
public:
    explicit TAutoFieldLayout(QWidget *parent);
    ~TAutoFieldLayout() override;

    void setFieldMargin(int margin) { m_margin = margin; invalidate(); }
    void setFieldSpacing(int spacing) { m_spacing = spacing; invalidate(); }
    // Adds a label above an edit of the given width.
    void addField(QLabel *label, QLineEdit *edit, int width);
    // Forgets every field (the widgets are not touched).
    void clearFields();
    int rowHeight() const;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    struct Field
    {
        QLayoutItem *label;
        QLayoutItem *edit;
        int width;
    };
    std::vector<int> placedWidths() const;
    int layoutHeight(int width) const;

    QList<Field> m_fields;
    int m_margin = 10;
    int m_spacing = 15;
};
