#pragma once

#include <array>
#include <cstdint>

#include <QString>

#include "Currency.h"

class DataSet;

// One kind of voluntary insurance of a payroll row: pension, health, unemployment or
// life insurance. Each kind is held in five columns of dolmVedom named by Name
// followed by "_Percent", "_Percent2", "_PrediDOD", "_SledDOD" and "_OtRabot".
struct TDobrVnoska
{
    QString Name;                 // column prefix in dolmVedom
    QString Title;                // text shown to the user
    std::uint8_t ReliefGroup = 0; // 0..6: kinds of one group share one relief limit
    double Percent = 0;           // percent of the gross wage withheld before income tax
    double Percent2 = 0;          // percent of the gross wage withheld after income tax
    Currency PrediDOD;            // amount withheld before income tax
    Currency SledDOD;             // amount withheld after income tax
    Currency OtRabot;             // amount paid at the employer's cost
};

// The four kinds, always in the order pension, health, unemployment, life.
using TDobrVnoski = std::array<TDobrVnoska, 4>;

// The sums of Percent per relief group 0..6.
using TDobrGroupSums = std::array<double, 7>;

// Copies the default kinds into the array: names, titles, relief groups, all
// numbers 0.
void InitDobrVnoski(TDobrVnoski &Dobr);

// Reads the five columns of each entry, by the entry's own Name, from the current
// record of the payroll row; a null column reads 0, an amount reads as the nearest
// 1/10,000 (Currency::fromStorage). Call InitDobrVnoski first.
void ReadDobrVnoski(const DataSet &Row, TDobrVnoski &Dobr);

// Puts the row into edit state and writes the five values of each entry into its
// columns. Does not post.
void WriteDobrVnoski(DataSet &Row, const TDobrVnoski &Dobr);

// Computes the withheld amounts of the row from the base Vsitschko - NormPrizRazh:
// each kind's "_PrediDOD" := "_Percent" / 100 x base and "_SledDOD" :=
// "_Percent2" / 100 x base, each evaluated in extended precision and rounded to cents
// half away from zero by one rounding (Currency::fromRealRoundedOnceToCents). A negative
// base gives negative amounts. The percentages and "_OtRabot" are left as they are.
// Puts the row into edit state; does not post. No relief limit is applied here.
void CalcDobrVnoski(DataSet &Row);

// For each relief group 0..6 the sum of Percent of the entries of that group,
// leaving out the entry at the 1-based position Skip (0 leaves out none).
void SumDobrPercentByGroup(const TDobrVnoski &Dobr, TDobrGroupSums &Sums, int Skip);

// The total Percent of the four kinds (the group sums added).
double DobrReliefPercent(const TDobrVnoski &Dobr);

// Selector 3, 4, 5, 6: PrediDOD of the entry named "DobrPens", "DobrZdrav",
// "DobrBezrab", "DobrZhivot" (0 when no entry has that name). Selector 0: the sum of
// PrediDOD of all four entries. Any other selector: the sum of PrediDOD of the
// entries whose ReliefGroup equals it.
Currency DobrPrediDODOf(const TDobrVnoski &Dobr, std::uint8_t Selector);

// The sum of Percent plus Percent2 over the four entries.
double DobrTotalPercent(const TDobrVnoski &Dobr);
