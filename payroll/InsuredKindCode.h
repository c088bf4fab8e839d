#pragma once

#include <functional>

#include <QtGlobal>

#include "Currency.h"

class DataSet;
struct TCatInfo;

// The fields of an employee category (TCatInfo of the calculation object) that the
// insured-kind code reads.
struct TInsuredKindCategory
{
    int ID = 0;
    int CatTrud = 0;
    // The category's flag bits: 1 civil servant, 8 management contract, 16 employment
    // programme, 32 teachers' pension fund.
    quint8 Flags = 0;
};

// The maximum monthly insurable income of a year (MaxInsurableIncome).
using TMaxInsurableIncomeOfYear = std::function<Currency(int Year)>;

// The insured-kind code of declaration 1 for a payroll row (dolmVedom fields Vid,
// Godina_mesec, DrugiOsigDohod, CustOsnZap, Obez_ch222, Chlen114, VtoriDog) of the
// given category. A CatTrud other than 1 to 3 (where it is read) raises EQdException
// "Invalid CatTrud".
int VidOsigurenCode(const TInsuredKindCategory &Cat, const DataSet &Row,
                    const TMaxInsurableIncomeOfYear &MaxInsurableIncome);

// The same for a category of the calculation object, with the year's maximum
// insurable income of the statutory figures (MaxInsurableIncome).
int VidOsigurenCode(const TCatInfo &Cat, const DataSet &Row);
