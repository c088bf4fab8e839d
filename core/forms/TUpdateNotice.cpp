/*
 * Shows a small frame with a message and two links when the update check reports a state other
 * than no news or unknown. The frame is either pinned to a page's upper right corner, following
 * its resizes through an event filter, or handed to the layout of an area; m_inArea tells which.
 * Moving between the two keeps whether it was shown.
 */
#include "TUpdateNotice.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include "SlotGuard.h"

namespace {

// Both texts are filled in by one arg call, so a percent sequence inside them is not taken as a
// placeholder. The label is owned by its parent.
QLabel *makeLink(const QString &text, const QString &hint, const QString &name, QWidget *parent)
{
    auto *link = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(name, text.toHtmlEscaped()), parent);
    link->setObjectName(name);
    link->setToolTip(hint);
    link->setStatusTip(hint);
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

} // namespace

TUpdateNotice::TUpdateNotice(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("sh_CheckUpdate"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    lbl_CheckUpdate = new QLabel(this);
    lbl_CheckUpdate->setObjectName(QStringLiteral("lbl_CheckUpdate"));
    QFont bold = lbl_CheckUpdate->font();
    bold.setBold(true);
    lbl_CheckUpdate->setFont(bold);
    m_updateLink = makeLink(QStringLiteral("актуализация"), QStringLiteral("актуализация на програмния продукт"),
                            QStringLiteral("lbl_Update"), this);
    m_infoLink = makeLink(QStringLiteral("информация"), QStringLiteral("информация за новите версии"),
                          QStringLiteral("lbl_Info"), this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(lbl_CheckUpdate);
    layout->addWidget(m_updateLink);
    layout->addWidget(m_infoLink);

    // Whatever the commands raise ends in the application-wide handler.
    connect(m_updateLink, &QLabel::linkActivated, this, [this] { RunGuarded([this] { emit updateRequested(); }); });
    connect(m_infoLink, &QLabel::linkActivated, this, [this] { RunGuarded([this] { emit infoRequested(); }); });
    hide();
}

TUpdateNotice::~TUpdateNotice() = default;

void TUpdateNotice::UpdateStatusChanged(TUpdateCheckState state)
{
    if (state == ucsNoNew || state == ucsUnknown) {
        hide();
        return;
    }
    lbl_CheckUpdate->setText(QStringLiteral("има по-нова версия!"));
    // The new text changes the width, and the corner position depends on it, so the size is
    // settled before the move and the frame shown last.
    adjustSize();
    moveToCorner();
    show();
    raise();
}

void TUpdateNotice::PlaceInUpperRightCorner(QWidget *page)
{
    // The old parent's resizes must no longer reach this frame. If the same page is passed again,
    // the filter is simply installed anew.
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    // This has to be read before setParent, which hides the widget. isHidden is used because
    // isVisible would also be false when just the page is not showing yet.
    const bool shown = !isHidden();
    setParent(page);
    m_inArea = false;
    setVisible(shown);
    page->installEventFilter(this);
    moveToCorner();
}

void TUpdateNotice::PlaceInArea(QWidget *area)
{
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    const bool shown = !isHidden();
    setParent(area);
    // From here on moveToCorner does nothing, leaving the position to the area's layout.
    m_inArea = true;
    if (area->layout())
        area->layout()->addWidget(this);
    setVisible(shown);
}

bool TUpdateNotice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        moveToCorner();
    // The resize is only observed; the event goes on to the base class and is not consumed here.
    return QFrame::eventFilter(watched, event);
}

void TUpdateNotice::moveToCorner()
{
    QWidget *page = parentWidget();
    if (!page || m_inArea)
        return;
    adjustSize();
    // Keeps 8 pixels from the top and right edges: on a page 800 wide, a notice 200 wide goes to x
    // 592.
    move(page->width() - width() - 8, 8);
    // Keeps the frame above the page's other children, which may cover the same corner.
    raise();
}
