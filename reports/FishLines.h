#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "Currency.h"
#include "DoplKt.h"

class DataField;
class DataSet;

// One benefit or deduction record of a payslip's person: its kind's captions and its
// days and sums, the fund's and the employer's; OblSDOD: the kind counts towards the
// income tax.
struct TFishObez {
    QString TextBrDni;
    QString TextSuma;
    int BrDni = 0;
    int BrDniRL = 0;
    Currency Suma;
    Currency SumaRL;
    bool OblSDOD = false;
};

// What a payslip shows besides its payroll row: the firm's caption ("name - town"),
// the period and the month's working days, whether the EGN line is printed, the
// person's benefit records of the kinds without own payroll columns, the deduction
// records and the supplementary payments under the Labour Code.
struct TFishSources {
    QString Firm;
    int Godina = 0;
    int Mesec = 0;
    int BrDni = 0;
    bool WithEGN = false;
    QList<TFishObez> Obezs;
    QList<TFishObez> Udrujki;
    TArrayOfDoplKt DoplKt;
};

// The lines of one payslip (FishWidth wide) of the dataset's current payroll row: the
// heading, the days, the accruals, the incomes (after 2002), the deductions, the tax
// equalisation and the amount to be paid. Every field is read as the payroll sheet
// reads it (VedomField, with the always-empty field given).
QStringList FishLines(const DataSet &Row, const DataField &NullField, const TFishSources &Sources);

// A field's value as the payslip prints it: an amount "%8.2f", an integer "%2d", a
// text left-aligned in the field's size; empty for a null value.
QString FormatFishValue(const DataField &Field);
