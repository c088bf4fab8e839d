#pragma once

#include <QFrame>

class QLabel;

// The legend bar of the payroll sheet grid (pan_Legend): one line with the legend
// of the grid's current column.
class TVedomLegendBar : public QFrame
{
    Q_OBJECT
public:
    explicit TVedomLegendBar(QWidget *parent = nullptr);

    void SetLegend(const QString &text);
    QString Legend() const;

private:
    QLabel *lbl_Legend;
};
