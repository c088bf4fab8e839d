#pragma once

// The statutory figures of the payroll by year.

// The statutory minimum monthly wage of a month (used when a month has no wage of
// its own). The month is taken for the changes within a year; for now every
// month of a year has the year's value.
double StatutoryMRZ(int Year, int Month);
