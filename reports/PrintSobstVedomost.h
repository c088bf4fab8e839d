#pragma once

#include <functional>

class FolderDb;
class TDolmOperator;
class TVedomostWriter;

// The part of the full payroll sheet for the self-insured persons: written into the
// open sheet after its totals. The program installs it when that part exists; test
// fixtures set it and reset it. While none is set the sheet has no such part.
using TPrintSobstVedomost = std::function<void(TVedomostWriter &Writer, int Godina, int Mesec)>;

const TPrintSobstVedomost &PrintSobstVedomost();
void SetPrintSobstVedomost(TPrintSobstVedomost Hook);

// The self-insured part of the month on the firm's database and engine: the lines of
// LayoutSobstVedomost over ReadSobstVedomost (which rebuilds the month's obligations
// owner by owner), written into the sheet. An error of the obligations build leaves
// the report. The program installs it as the hook with its folder and engine.
void PrintSobstVedomost(const FolderDb &Db, TDolmOperator &Engine, TVedomostWriter &Writer, int Godina, int Mesec);
