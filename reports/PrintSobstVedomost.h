#pragma once

#include <functional>

class TVedomostWriter;

// The part of the full payroll sheet for the self-insured persons: written into the
// open sheet after its totals. The program installs it when that part exists; test
// fixtures set it and reset it. While none is set the sheet has no such part.
using TPrintSobstVedomost = std::function<void(TVedomostWriter &Writer, int Godina, int Mesec)>;

const TPrintSobstVedomost &PrintSobstVedomost();
void SetPrintSobstVedomost(TPrintSobstVedomost Hook);
