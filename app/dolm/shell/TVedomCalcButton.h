#pragma once

#include <QFrame>

// The calculator button of the payroll sheet grid: a small light-yellow panel with a
// raised bevel and the calculator picture, placed by the grid over the calculator
// cell of the current row. A left click inside it emits clicked(); while the grid
// runs the computation the bevel is lowered (SetDown).
class TVedomCalcButton : public QFrame
{
    Q_OBJECT
public:
    explicit TVedomCalcButton(QWidget *parent);

    void SetDown(bool down);
    bool IsDown() const { return m_down; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_down = false;
    bool m_pressed = false;
};
