#pragma once

#include <QList>
#include <QString>

// A payment group of the obligations: its payment-kind code and title.
struct TVidPlGroup
{
    QString Code;
    QString Title;
};

// The 12 built-in payment groups, in their fixed order.
const QList<TVidPlGroup> &VidPlGroupTable();

// The title of the payment group with that code; empty when there is none.
QString VidPlGroupTitle(const QString &Code);
