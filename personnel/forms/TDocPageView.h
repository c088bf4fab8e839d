#pragma once

#include <vector>

#include <QPicture>
#include <QScrollArea>
#include <QSize>

// The laid-out pages of a document, one at a time, on a grey surround at a zoom: a fixed percentage or the
// page fitted to the width, the height or the whole of the view. Ctrl with the mouse wheel zooms in steps of
// ten percent.
class TDocPageView : public QScrollArea
{
    Q_OBJECT
public:
    enum class Fit { None, Width, Height, Page };

    explicit TDocPageView(QWidget *Parent = nullptr);

    // The pages and the paper they were laid out on, in pixels at 96 dpi; the current page stays where it can.
    void SetPages(std::vector<QPicture> Pages, const QSize &Paper);
    const std::vector<QPicture> &Pages() const { return m_pages; }
    int PageCount() const { return int(m_pages.size()); }
    // The page shown, from 0.
    int CurrentPage() const { return m_current; }
    void SetCurrentPage(int Page);

    // A fixed zoom in percent.
    void SetZoom(int Percent);
    void SetFit(Fit Mode);
    Fit FitMode() const { return m_fit; }
    // The zoom in effect, in percent (a fitted zoom as computed for the view's size).
    int Zoom() const;
    // Scrolls the page by pixels of the view (down when positive).
    void ScrollBy(int Pixels);

signals:
    void CurrentPageChanged(int Page);
    // The zoom changed in the view itself (not through SetZoom or SetFit).
    void ZoomChangedInView(int Percent);

protected:
    void resizeEvent(QResizeEvent *Event) override;
    void wheelEvent(QWheelEvent *Event) override;
    // PageUp and PageDown are the window's (they scroll by a fixed step).
    void keyPressEvent(QKeyEvent *Event) override;

private:
    class Sheet;
    void updateSheet();

    Sheet *m_sheet;
    std::vector<QPicture> m_pages;
    QSize m_paper{794, 1123};
    int m_current = 0;
    int m_percent = 100;
    Fit m_fit = Fit::None;
};
