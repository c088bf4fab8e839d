/*
 * Presets and derives the seniority columns of one payroll row. The two functions that write first
 * bring a browsing row into edit and leave posting to the caller; StazCurrentEmpty only reads.
 */
#include "StazConf.h"

#include "DataSet.h"
#include "QdDates.h"
#include "QdNumbers.h"

namespace {

// Only a browsing row is switched; a row already being edited or inserted keeps its state.
void putInEdit(DataSet &Row)
{
    if (Row.state() == TDataSetState::Browse)
        Row.edit();
}

} // namespace

void PresetStazConf(DataSet &Row)
{
    putInEdit(Row);
    if (Row.fieldByName(QStringLiteral("Klas_Koef")).asFloat() == 0)
        Row.fieldByName(QStringLiteral("Klas_Koef")).setValue(s_defaultKlasKoef);
    const QDate begDate = Row.fieldByName(QStringLiteral("BegDate")).asDate();
    // With an unchanged date the known service still belongs to it and must stay; only a new date
    // resets it to zero below.
    if (IsEmptyDate(begDate) || begDate == Row.fieldByName(QStringLiteral("Klas_BegDate")).asDate())
        return;
    Row.fieldByName(QStringLiteral("Klas_BegDate")).setValue(begDate);
    for (const char *name : {"Klas_BegGodini", "Klas_BegMeseci", "Klas_BegDni"})
        Row.fieldByName(QString::fromLatin1(name)).setValue(0);
}

void ApplyKlasProcByKoef(DataSet &Row)
{
    putInEdit(Row);
    // 0.6 has no exact binary form, so the product is rounded to 4 decimals before it is stored: 7
    // years x 0.6 gives 4.2.
    const long double percent = (long double)Row.fieldByName(QStringLiteral("Klas_CurGodini")).asInteger()
                                * Row.fieldByName(QStringLiteral("Klas_Koef")).asFloat();
    Row.fieldByName(QStringLiteral("Klas_Proc")).setValue(double(RoundToDecimals(percent, 4)));
}

bool StazCurrentEmpty(const DataSet &Row)
{
    // The days are read as a float, so a fraction of a day already counts as service.
    return Row.fieldByName(QStringLiteral("Klas_CurGodini")).asInteger() == 0
           && Row.fieldByName(QStringLiteral("Klas_CurMeseci")).asInteger() == 0
           && Row.fieldByName(QStringLiteral("Klas_CurDni")).asFloat() == 0;
}
