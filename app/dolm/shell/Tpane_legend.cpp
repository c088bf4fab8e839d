/*
 * Shows a text in a read-only memo that fills the pane and wraps at its width. LegendLine is
 * static and needs no pane: it builds its text from the shared column table.
 */
#include "Tpane_legend.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "VedomGridColumns.h"

Tpane_legend::Tpane_legend(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pane_legend"));
    setWindowTitle(QStringLiteral("Легенда"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);
}

Tpane_legend::~Tpane_legend() = default;

void Tpane_legend::SetText(const QString &text)
{
    Memo1->setPlainText(text);
}

QString Tpane_legend::Text() const
{
    return Memo1->toPlainText();
}

QString Tpane_legend::LegendLine()
{
    QStringList parts;
    int number = 0;
    // The count matches the number titles only while the table numbers its field columns from 1
    // without gaps. Since the calculator column is skipped before counting, BolnDni gets 20 and
    // BolnRL, two places further on, gets 21.
    for (const TVedomGridColumn &column : VedomGridColumns()) {
        // The calculator column shows another column's legend and has no number.
        if (column.fieldName.isEmpty())
            continue;
        ++number;
        parts << QString::number(number) + QLatin1Char('.') + column.legend;
    }
    return parts.join(QStringLiteral(", "));
}
