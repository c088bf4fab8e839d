/*
 * Picks the insured-kind code by a chain of early returns over the category and the payroll row.
 * The category's ID and flag bits are asked before CatTrud, which matters only when nothing
 * earlier has matched. The second overload feeds the same chain from a TCatInfo.
 */
#include "InsuredKindCode.h"

#include <QString>

#include "DataSet.h"
#include "EQdException.h"
#include "SmallLists.h"
#include "StatutoryFigures.h"
#include "TCatInfo.h"

namespace {

constexpr quint8 s_civilServant = 1;
constexpr quint8 s_managementContract = 8;
constexpr quint8 s_employmentProgramme = 16;
constexpr quint8 s_teachersFund = 32;

bool holds(quint8 flags, quint8 flag)
{
    return (flags & flag) != 0;
}

const DataField &field(const DataSet &row, const char *name)
{
    return row.fieldByName(QString::fromLatin1(name));
}

} // namespace

int VidOsigurenCode(const TInsuredKindCategory &Cat, const DataSet &Row,
                    const TMaxInsurableIncomeOfYear &MaxInsurableIncome)
{
    // The checks run in this order; the first that applies gives the code.
    if (field(Row, "Vid").asInteger() != 1) {
        const int year = field(Row, "Godina_mesec").asDate().year();
        // Reaching the maximum exactly is enough for code 21. The maximum is that of the row's own
        // year.
        if (static_cast<long double>(field(Row, "DrugiOsigDohod").asFloat()) >= MaxInsurableIncome(year).toReal())
            return 21;
    }
    // CustOsnZap is read here as a kind number, rounded to the nearest whole number, so 2.9999
    // counts as 3.
    if (Cat.ID == 1)
        return IsAgriProducerKind(static_cast<int>(qRound64(field(Row, "CustOsnZap").asFloat()))) ? 13 : 12;
    if (holds(Cat.Flags, s_managementContract))
        return 10;
    if (field(Row, "Obez_ch222").asFloat() != 0)
        return 27;
    if (holds(Cat.Flags, s_civilServant))
        return 5;
    if (holds(Cat.Flags, s_teachersFund))
        return 8;
    // An invalid CatTrud goes unnoticed when an earlier check has already returned.
    switch (Cat.CatTrud) {
    case 1:
        return 2;
    case 2:
        return 3;
    case 3:
        if (field(Row, "Chlen114").asBoolean())
            return 11;
        if (holds(Cat.Flags, s_employmentProgramme))
            return 25;
        if (field(Row, "VtoriDog").asBoolean())
            return 4;
        return 1;
    default:
        throw EQdException(QStringLiteral("Invalid CatTrud"));
    }
}

int VidOsigurenCode(const TCatInfo &Cat, const DataSet &Row)
{
    TInsuredKindCategory category;
    category.ID = Cat.ID;
    category.CatTrud = Cat.CatTrud;
    category.Flags = Cat.Flags;
    return VidOsigurenCode(category, Row, [](int Year) { return MaxInsurableIncome(Year); });
}
