#pragma once

#include <functional>

#include <QHeaderView>

// The narrow column at the left of the payroll sheet grid that marks the current
// row: a triangle while the row is browsed, an I-beam while it is edited and a star
// for a new row. It shows no numbers and takes no clicks.
class TVedomRowIndicator : public QHeaderView
{
    Q_OBJECT
public:
    enum class TMark { None, Current, Edited, New };

    explicit TVedomRowIndicator(QWidget *parent);

    // The mark of a row (the grid knows the dataset's state).
    void SetMarkOf(std::function<TMark(int row)> markOf) { m_markOf = std::move(markOf); }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sizeHint() const override;

private:
    std::function<TMark(int row)> m_markOf;
};
