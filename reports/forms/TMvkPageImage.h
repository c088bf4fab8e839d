#pragma once

#include <QPixmap>
#include <QPoint>
#include <QWidget>

class TMvkPrinter;

// The page control of the preview: paints the renderer's current page at the zoom
// (the renderer renders before the control repaints, never while it paints), with
// a shadow and frames around the page and the corner logo in the bottom-right
// corner. Clicks, drags and wheel steps are handed to the window.
class TMvkPageImage : public QWidget
{
    Q_OBJECT
public:
    explicit TMvkPageImage(QWidget *parent = nullptr);

    TMvkPrinter *Printer() const { return m_printer; }
    void SetPrinter(TMvkPrinter *printer);
    const QPixmap &Logo() const { return m_logo; }
    // The page on the control at the zoom.
    QRect PageRect() const;

signals:
    void leftClicked();
    void rightClicked();
    // The mouse moved with the left button held by this distance.
    void dragged(const QPoint &distance);
    // Wheel steps: positive away from the user.
    void wheelTurned(int steps);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void drawContent(QPainter &painter, const QRect &page) const;

    TMvkPrinter *m_printer = nullptr;
    QPixmap m_logo;
    QPoint m_dragFrom;
    bool m_leftDown = false;
    bool m_dragging = false;
};

// Makes the preview's logo picture.
QPixmap PreviewLogo();
