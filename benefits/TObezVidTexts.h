#pragma once

#include <QList>
#include <QString>

// The report captions of one benefit kind.
struct TObezVidTexts
{
    QString Ime;
    QString TextBrDni;
    QString TextSuma;
};

using TObezVidTextsArray = QList<TObezVidTexts>;
