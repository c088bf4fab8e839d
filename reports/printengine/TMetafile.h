#pragma once

#include <QPicture>
#include <QSize>

// One page as a recorded picture at 96 dpi. The picture's bounding rectangle is
// only its drawn extent, so the page keeps its own size in pixels.
class TMetafile
{
public:
    int Width() const { return m_size.width(); }
    int Height() const { return m_size.height(); }
    QSize Size() const { return m_size; }
    void SetWidth(int width) { m_size.setWidth(width); }
    void SetHeight(int height) { m_size.setHeight(height); }
    void SetSize(const QSize &size) { m_size = size; }

    // Open a QPainter on it to draw; close the painter before the page is shown.
    QPicture &Picture() { return m_picture; }
    const QPicture &Picture() const { return m_picture; }

private:
    QPicture m_picture;
    QSize m_size{0, 0};
};
