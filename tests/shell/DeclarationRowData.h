#pragma once

#include <QString>
#include <QVariantMap>

#include "Regions.h"
#include "TDolmOperator.h"
#include "TFirmaInfo.h"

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

// The regions and a firm that passes the checks before a declaration: its BULSTAT
// and the activity rows of 2010 (7) and 2011 (12).
inline void PrepareDeclarationFirm(TDolmOperator &engine)
{
    FillRegions();
    TFirmaInfo info;
    engine.GetFirmaInfo(info);
    info.Bulstat = QStringLiteral("121212120");
    info.porN_2010 = 7;
    info.porN_2011 = 12;
    engine.SaveFirmaInfo(info);
    engine.MarkFirmaStale();
}
