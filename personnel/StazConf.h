#pragma once

class DataSet;

// The seniority of a payroll row as its dialog edits it: the known service at a date,
// the current service and the class percentage.

// Klas_CalcWay of a percentage taken as years x the annual coefficient; 0 is typed
// by hand.
inline constexpr int s_klasCalcWayByKoef = 2;
// The annual coefficient a row without one gets.
inline constexpr double s_defaultKlasKoef = 0.6;

// Puts the row in edit and sets what the dialog shows first: a Klas_Koef of 0
// becomes the default coefficient; when BegDate is set and differs from
// Klas_BegDate, Klas_BegDate becomes BegDate with zero known service
// (Klas_BegGodini, Klas_BegMeseci, Klas_BegDni).
void PresetStazConf(DataSet &Row);
// Klas_Proc = Klas_CurGodini x Klas_Koef (row put in edit).
void ApplyKlasProcByKoef(DataSet &Row);
// True when the current service (years, months and days) is all 0: leaving the known
// days then counts it.
bool StazCurrentEmpty(const DataSet &Row);
