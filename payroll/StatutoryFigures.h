#pragma once

#include "Currency.h"

namespace Statutory {

// Whose minimum insurable income is meant: an employee's is the minimum wage, a
// self-insured person's is the minimum of the self-insured.
enum class Insured { SelfInsured, Employee };

} // namespace Statutory

// The statutory figures by year. A year that the figures do not name takes the
// value of the other years. Amounts of money are Currency values (all of them whole
// leva); days, years and percentages are plain numbers. ClampInsurableIncome and
// HoursRatio are extended-precision expressions and round nothing.

// The maximum monthly insurable income (the cooperative figure in KoopMode).
Currency MaxInsurableIncome(int Year);
// The minimum monthly insurable income of an employee or of a self-insured
// person (the cooperative figure in KoopMode).
Currency MinInsurableIncome(int Year, Statutory::Insured Person);

// An insurable income Value bounded by the limits of the year: raised to Factor
// x the minimum and, after 2002, to Factor x CustomMinimum (the threshold of the
// person's activity and qualification; 0 for none); above the maximum it becomes
// Factor x the maximum; finally, together with OtherIncome (insured elsewhere in
// the month) it stays within the maximum, and never goes below 0 on that account.
// Factor is the share of a full-time month (0 is taken as 1). For a self-insured
// person Factor is 1 and CustomMinimum is ignored. A Value not above 0 is not
// raised.
long double ClampInsurableIncome(int Year, Statutory::Insured Person, double Value,
                                 double CustomMinimum, double OtherIncome,
                                 long double Factor);

// Days / TotalDays x HoursPerDay / 8: the share of a full-time month; 0 when
// TotalDays is 0.
long double HoursRatio(unsigned TotalDays, unsigned Days, unsigned HoursPerDay);

// The monthly benefit for raising a small child.
Currency SmallChildBenefit(int Year);
// The one-off birth help for the child of the given order (1 = the first child).
Currency BirthHelpAmount(int Year, unsigned ChildOrder);
// The length of the maternity leave in days.
int MaternityLeaveDays(int Year);
// The small-child window in years.
int SmallChildYears(int Year);
// The sick days per certificate paid by the employer.
int EmployerSickDays(int Year);
// The yearly cap of sick days paid by the employer (10000: no cap).
int MaxEmployerSickDaysPerYear(int Year);
// The advance-tax rate of civil contracts, in percent.
double GDAdvanceTaxRate(int Year);
// The recognised-expenses percentage of civil contracts.
double GDRecognisedPercent(int Year);
// The annual tax relief for the number of children.
Currency ChildTaxRelief(int Children);
