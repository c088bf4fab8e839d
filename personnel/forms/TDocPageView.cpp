/*
 * Shows recorded pages one at a time on a sheet inside a scroll area. Zoom() gives either the
 * fixed percentage or one computed from the view's size, and both the sheet's size and its
 * painting use it, so the two agree. New pages, a new zoom and a resize in a fitted mode go
 * through updateSheet. Turning a page only repaints, because all pages share one paper size.
 */
#include "TDocPageView.h"

#include <algorithm>

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// The grey surround around the paper, in pixels of the view.
constexpr int Surround = 12;

} // namespace

// The widget inside the scroll area: the paper of the current page at the zoom.
class TDocPageView::Sheet : public QWidget
{
public:
    explicit Sheet(TDocPageView *View) : QWidget(View), m_view(View) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 128, 128));
        const double scale = m_view->Zoom() / 100.0;
        const QRect paper(Surround, Surround, qRound(m_view->m_paper.width() * scale),
                          qRound(m_view->m_paper.height() * scale));
        // The shadow goes first, so that the paper covers all but its right and lower edges.
        painter.fillRect(paper.translated(4, 4), QColor(64, 64, 64));
        painter.fillRect(paper, Qt::white);
        painter.setPen(Qt::black);
        painter.drawRect(paper.adjusted(0, 0, -1, -1));
        // Without pages the blank sheet of paper is still shown.
        if (m_view->m_current < 0 || m_view->m_current >= m_view->PageCount())
            return;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The clip is given in widget pixels, so it must be set before the painter is moved and
        // scaled to the page's own coordinates.
        painter.setClipRect(paper);
        painter.translate(paper.topLeft());
        painter.scale(scale, scale);
        painter.drawPicture(0, 0, m_view->m_pages[std::size_t(m_view->m_current)]);
    }

private:
    TDocPageView *m_view;
};

TDocPageView::TDocPageView(QWidget *Parent)
    : QScrollArea(Parent)
    , m_sheet(new Sheet(this))
{
    setWidget(m_sheet);
    // The sheet's size comes from updateSheet; a resizable widget would be stretched to the view
    // instead.
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
    setFocusPolicy(Qt::StrongFocus);
    updateSheet();
}

void TDocPageView::SetPages(std::vector<QPicture> Pages, const QSize &Paper)
{
    m_pages = std::move(Pages);
    m_paper = Paper;
    const int previous = m_current;
    // With page 5 shown and only 3 new pages, the last one, 2, becomes current; an empty list
    // gives 0. The signal follows only when the number changes, even though the contents may be
    // new.
    m_current = std::clamp(m_current, 0, std::max(0, PageCount() - 1));
    updateSheet();
    if (m_current != previous)
        emit CurrentPageChanged(m_current);
}

void TDocPageView::SetCurrentPage(int Page)
{
    Page = std::clamp(Page, 0, std::max(0, PageCount() - 1));
    if (Page == m_current)
        return;
    m_current = Page;
    verticalScrollBar()->setValue(0);
    m_sheet->update();
    emit CurrentPageChanged(m_current);
}

void TDocPageView::SetZoom(int Percent)
{
    m_fit = Fit::None;
    m_percent = std::clamp(Percent, 10, 500);
    updateSheet();
}

void TDocPageView::SetFit(Fit Mode)
{
    m_fit = Mode;
    updateSheet();
}

int TDocPageView::Zoom() const
{
    if (m_fit == Fit::None)
        return m_percent;
    // The scroll bars take room of their own; the fit leaves the vertical one in.
    const QSize room = maximumViewportSize() - QSize(verticalScrollBar()->sizeHint().width(), 0)
        - QSize(2 * Surround + 4, 2 * Surround + 4);
    // The lower bound of 1 keeps an empty paper size from dividing by zero.
    const double byWidth = 100.0 * room.width() / std::max(1, m_paper.width());
    const double byHeight = 100.0 * room.height() / std::max(1, m_paper.height());
    const double zoom = m_fit == Fit::Width ? byWidth : m_fit == Fit::Height ? byHeight : std::min(byWidth, byHeight);
    // Cuts the fraction off so that the page does not outgrow the room: 100.7 becomes 100. The
    // floor of 10 also covers a view smaller than the surround, where the room is negative; the
    // limit of 500 applies to fixed zooms only.
    return std::max(10, int(zoom));
}

void TDocPageView::ScrollBy(int Pixels)
{
    verticalScrollBar()->setValue(verticalScrollBar()->value() + Pixels);
}

void TDocPageView::resizeEvent(QResizeEvent *Event)
{
    QScrollArea::resizeEvent(Event);
    if (m_fit != Fit::None)
        updateSheet();
}

void TDocPageView::wheelEvent(QWheelEvent *Event)
{
    if (!(Event->modifiers() & Qt::ControlModifier)) {
        QScrollArea::wheelEvent(Event);
        return;
    }
    const int step = Event->angleDelta().y() > 0 ? 10 : -10;
    // Steps from the ten at or below the present zoom: a fitted 87 goes to 90 upwards and 70
    // downwards. SetZoom ends the fitted mode and limits the result, so the signal carries
    // m_percent and not the step computed here.
    SetZoom((Zoom() / 10) * 10 + step);
    emit ZoomChangedInView(m_percent);
    Event->accept();
}

void TDocPageView::keyPressEvent(QKeyEvent *Event)
{
    if (Event->key() == Qt::Key_PageUp || Event->key() == Qt::Key_PageDown) {
        // Ignoring the key passes it on to the parent; the scroll area would otherwise use it to
        // scroll by itself.
        Event->ignore();
        return;
    }
    QScrollArea::keyPressEvent(Event);
}

void TDocPageView::updateSheet()
{
    const double scale = Zoom() / 100.0;
    // The 4 pixels beyond the surround are for the shadow. Paper of 794 by 1123 at 50 percent
    // gives a sheet of 397 + 24 + 4 = 425 by 562 + 24 + 4 = 590.
    m_sheet->resize(qRound(m_paper.width() * scale) + 2 * Surround + 4,
                    qRound(m_paper.height() * scale) + 2 * Surround + 4);
    m_sheet->update();
}
