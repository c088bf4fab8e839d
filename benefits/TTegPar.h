#pragma once

#include <QString>

// The budget paragraph under which a benefit's money is drawn from the fund: its
// code and its description.
struct TTegPar
{
    QString TegPar;
    QString TegParIme;
};
