#pragma once

#include <QString>
#include <QVariantMap>

// The declaration data of a payroll row that passes every check before a
// declaration, changed by the values given.
inline QVariantMap declarationData(const QString &familia, const QVariantMap &changes = {})
{
    QVariantMap values{{QStringLiteral("Familia"), familia},
                       {QStringLiteral("Iniciali"), QStringLiteral("ИП")},
                       {QStringLiteral("PostCode"), 4000},
                       {QStringLiteral("LN4_IsLN4"), 0},
                       {QStringLiteral("Oblast"), QStringLiteral("ПЛОВДИВ")},
                       {QStringLiteral("Naseleno"), QStringLiteral("ПЛОВДИВ")},
                       {QStringLiteral("Adres"), QStringLiteral("ул. Марица 5")},
                       {QStringLiteral("Osi_renKvaGr"), 5},
                       {QStringLiteral("Osi_renIkonD"), QStringLiteral("6201")}};
    for (auto it = changes.begin(); it != changes.end(); ++it)
        values.insert(it.key(), it.value());
    return values;
}
