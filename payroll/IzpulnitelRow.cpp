/*
 * Fills a TIzpulnitel from the dataset's current row by looking up each field by name and
 * converting it to the member's type. The row is not moved, so the caller must have placed the
 * dataset on the wanted record.
 */
#include "IzpulnitelRow.h"

#include "DataSet.h"
#include "TIzpulnitel.h"

namespace {

QString textOf(const DataSet &row, const char *name)
{
    return row.fieldByName(QString::fromLatin1(name)).asString();
}

} // namespace

void ReadIzpulnitelRow(const DataSet &Row, TIzpulnitel &Info)
{
    Info.ID = Row.fieldByName(QStringLiteral("ID")).asInteger();
    Info.IME = textOf(Row, "Ime");
    Info.Prezime = textOf(Row, "Prezime");
    Info.Familia = textOf(Row, "Familia");
    Info.PostCode = Row.fieldByName(QStringLiteral("PostCode")).asInteger();
    Info.Oblast = textOf(Row, "Oblast");
    Info.Naseleno = textOf(Row, "Naseleno");
    Info.Adres = textOf(Row, "Adres");
    Info.Li4naK = textOf(Row, "Li4naK");
    Info.Li4naKIzdOt = textOf(Row, "Li4naKIzdOt");
    Info.Li4naKData = Row.fieldByName(QStringLiteral("Li4naKData")).asDate();
    Info.EGN = textOf(Row, "EGN");
    Info.IsLn4 = Row.fieldByName(QStringLiteral("IsLN4")).asBoolean();
    Info.Pol = Row.fieldByName(QStringLiteral("Pol")).asBoolean();
    Info.DataRazdane = Row.fieldByName(QStringLiteral("DataRazdane")).asDate();
    const int typeOsig = Row.fieldByName(QStringLiteral("TypeOsig")).asInteger();
    // The range is tested on the int, before narrowing to eight bits. A direct cast would turn a
    // stored 257 into 1, a valid-looking type, whereas here it becomes OsigurenVsichki.
    Info.TypeOsig = typeOsig >= 0 && typeOsig <= 2 ? static_cast<std::uint8_t>(typeOsig)
                                                   : std::uint8_t(TIzpulnitel::OsigurenVsichki);
    Info.aInv = Row.fieldByName(QStringLiteral("aInv")).asBoolean();
}
