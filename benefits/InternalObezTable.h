#pragma once

#include <array>

#include <QString>

// The built-in behaviours a benefit kind chooses by its InternalVid (only the low 7
// bits of the stored value count).
namespace ObezInternal {
constexpr int Mask = 127;
constexpr int Boln = 1;           // sick leave
constexpr int Mai4 = 2;           // pregnancy and childbirth
constexpr int Suma = 3;           // non-standard benefit, entered by hand
constexpr int PastEvaluated = 4;  // benefit computed from past months
constexpr int Udrujka = 5;        // standard deduction, entered by hand
constexpr int BolnLike = 10;      // benefit of the sick-leave group
constexpr int Ch54 = 11;          // benefit of art. 54
constexpr int TrZlo = 12;         // labour accident
constexpr int ProfBol = 13;       // occupational disease
constexpr int Count = 15;         // internal kinds 0..14
} // namespace ObezInternal

// One internal kind as the kind dialogs offer it and the kind groups select it.
struct TInternalObez
{
    QString Name;                 // empty: no built-in behaviour of that number
    unsigned char HasVedomFields; // the kind writes its own dolmVedom columns
    unsigned char IsUdrujka;      // the kind is a deduction
    QString Description;
};

// The fifteen internal kinds, indexed 0..14.
const std::array<TInternalObez, ObezInternal::Count> &InternalObezTable();
