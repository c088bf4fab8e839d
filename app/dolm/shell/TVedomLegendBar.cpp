/*
 * Builds a sunken frame filled by one bold label. The label's text is the only store of the
 * legend, so Legend returns what SetLegend last put there.
 */
#include "TVedomLegendBar.h"

#include <QHBoxLayout>
#include <QLabel>

TVedomLegendBar::TVedomLegendBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pan_Legend"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lbl_Legend = new QLabel(this);
    lbl_Legend->setObjectName(QStringLiteral("lbl_Legend"));
    // font() gives a copy, so the bold font has to be set back.
    QFont font = lbl_Legend->font();
    font.setBold(true);
    lbl_Legend->setFont(font);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(lbl_Legend, 1);
}

void TVedomLegendBar::SetLegend(const QString &text)
{
    lbl_Legend->setText(text);
}

QString TVedomLegendBar::Legend() const
{
    return lbl_Legend->text();
}
