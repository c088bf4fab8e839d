#pragma once

#include <QWidget>

// The editor's ruler: centimetre marks over the text width and three markers for the paragraph at the caret,
// the first-line indent (at the top), the left and the right indent (at the bottom), in document pixels
// (pixels = points × 4/3). Dragging a marker and dropping it reports the new indent.
class TDocRuler : public QWidget
{
    Q_OBJECT
public:
    enum class Marker { None, FirstLine, Left, Right };

    explicit TDocRuler(QWidget *Parent = nullptr);

    // The text width and where the text's left edge is on the ruler, in pixels.
    void SetGeometryOfText(int Origin, int TextWidth);
    // The indents of the paragraph at the caret; the first line relative to the left indent.
    void SetIndents(qreal FirstLine, qreal Left, qreal Right);
    qreal FirstLineIndent() const { return m_first; }
    qreal LeftIndent() const { return m_left; }
    qreal RightIndent() const { return m_right; }
    // The ruler position of a marker's point, in pixels of the widget.
    int MarkerX(Marker Which) const;

    QSize sizeHint() const override;

signals:
    // A marker was dropped: the paragraph's indent of that kind is now Value (first line: relative to the
    // left indent, as QTextBlockFormat keeps it).
    void IndentDropped(TDocRuler::Marker Which, qreal Value);

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;

private:
    void moveMarker(int X);

    int m_origin = 0;
    int m_textWidth = 600;
    qreal m_first = 0;
    qreal m_left = 0;
    qreal m_right = 0;
    Marker m_dragging = Marker::None;
};
