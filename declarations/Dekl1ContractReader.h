#pragma once

#include <functional>
#include <vector>

#include "TDekl1ContractBuilder.h"

class FolderDb;
class TDolmOperator;

// One month of a civil contract with its performer's number.
struct TDekl1ContractMonth {
    int IzpID = 0;
    TDekl1ContractRow Row;
};

// The month's contract months joined with their contracts whose period touches the
// month (it holds the first day, or the last day, or lies inside the month), in the
// order of dolmGDMesec's key. Read-only, every value bound.
std::vector<TDekl1ContractMonth> ReadDekl1ContractMonths(const FolderDb &db, int Year, int Month);

// The records of the contract months: each performer is read once; a month owing no
// contribution is skipped. Progress is told the name of each contract month added.
std::vector<TDiskRecord> BuildDekl1ContractRecords(TDolmOperator &Op, const TDekl1Month &Month,
                                                   const std::vector<TDekl1ContractMonth> &Rows,
                                                   const std::function<void(const QString &)> &Progress);
