/*
 * Lets the user tick codes and type a count for each, with the tally object holding the result and
 * the widgets showing it. Typed counts go into the tally when a count field loses focus, when a
 * tick changes and when OK is pressed. A tick change also writes the tally's counts and total back
 * to the widgets. The tick, the count field and the tally entry of one row share one index, so the
 * vectors must be filled in row order.
 */
#include "TFCode.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "ClaimsDialogButtons.h"

TFCode::TFCode(AttachmentCodeTable table, const QStringList &disabledCodes, QWidget *parent)
    : QDialog(parent), m_tally(table)
{
    setWindowTitle(AttachmentCodeCaption(table));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    const auto &rows = AttachmentCodeRows(table);
    for (int i = 0; i < int(rows.size()); ++i) {
        auto *tick = new QCheckBox(rows[size_t(i)].code, this);
        auto *count = new QLineEdit(QStringLiteral("0"), this);
        // One or two digits; an empty count reads as 0.
        count->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d{0,2}$")), count));
        count->setMaximumWidth(count->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
        // The dialog watches each count field so that the total follows once the user leaves it.
        count->installEventFilter(this);
        QString text = rows[size_t(i)].document;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        auto *label = new QLabel(text, this);
        // A disabled row stays visible, but it can be neither ticked nor typed into.
        const bool enabled = !disabledCodes.contains(rows[size_t(i)].code);
        tick->setEnabled(enabled);
        count->setEnabled(enabled);
        grid->addWidget(tick, i, 0);
        grid->addWidget(count, i, 1);
        grid->addWidget(label, i, 2);
        m_ticks.push_back(tick);
        m_counts.push_back(count);
        connect(tick, &QCheckBox::toggled, this, [this, i] { onTicked(i); });
    }
    layout->addLayout(grid);
    auto *totalLine = new QHBoxLayout;
    totalLine->addWidget(new QLabel(QStringLiteral("Брой :"), this));
    m_total = new QLabel(QStringLiteral("0"), this);
    totalLine->addWidget(m_total);
    totalLine->addStretch(1);
    layout->addLayout(totalLine);
    const DialogButtons buttons = NewDialogButtons(this, ClaimsDialogButtons(false));
    connect(buttons.ok, &QPushButton::clicked, this, [this] {
        // A count may still be unread here if the field has not lost focus, so it is taken over
        // before the dialog closes.
        readCounts();
        accept();
    });
    layout->addLayout(buttons.row);
}

void TFCode::readCounts()
{
    for (int i = 0; i < int(m_counts.size()); ++i)
        m_tally.setCountText(i, m_counts[size_t(i)]->text());
}

void TFCode::showCounts()
{
    for (int i = 0; i < int(m_counts.size()); ++i)
        m_counts[size_t(i)]->setText(QString::number(m_tally.count(i)));
    m_total->setText(QString::number(m_tally.total()));
}

void TFCode::onTicked(int row)
{
    // Must come first: showCounts overwrites every field, so a number just typed in another row
    // would be lost if the tally did not have it yet.
    readCounts();
    m_tally.setTicked(row, m_ticks[size_t(row)]->isChecked());
    showCounts();
}

bool TFCode::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        readCounts();
        // Only the total is refreshed; the field keeps what was typed, even if it is empty.
        m_total->setText(QString::number(m_tally.total()));
    }
    return QDialog::eventFilter(watched, event);
}
