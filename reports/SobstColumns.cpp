/*
 * Holds the two fixed tables behind the self-insured part of the payroll sheet: the benefit
 * columns and the contribution cells. ReadSobstVedomost and LayoutSobstVedomost both walk them by
 * index, so a row's Values and Cells match these entries by position alone.
 */
#include "SobstColumns.h"

namespace {

TVedomColumn column(const char *caption, const char *field, TVedomColumnType type)
{
    return {QString::fromUtf8(caption), QString::fromLatin1(field), true, type, 0, false};
}

} // namespace

const QList<TVedomColumn> &SobstColumns()
{
    // Built on the first call and kept, so the returned reference stays valid for callers.
    static const QList<TVedomColumn> columns{
        column("Болн.дни", "BolnDni", TVedomColumnType::Integer),
        column("Болн.", "Boln", TVedomColumnType::Float),
        column("Болн.раб.", "BolnRL", TVedomColumnType::Float),
        column("Болн.ражд.дни", "Mai4_DniV", TVedomColumnType::Integer),
        column("Болн.ражд.", "Mai4_Boln", TVedomColumnType::Float),
        column("Майчинство дни", "BrDniDete", TVedomColumnType::Integer),
        column("Майчинство", "MalkoDete", TVedomColumnType::Float),
    };
    return columns;
}

const QList<TSobstCell> &SobstCells()
{
    // No code stands in two cells, so one obligation line feeds at most one of them.
    static const QList<TSobstCell> cells{
        {QStringLiteral("СО"), 6,
         {QStringLiteral("550401"), QStringLiteral("550402"), QStringLiteral("550404"), QStringLiteral("550405"),
          QStringLiteral("550441"), QStringLiteral("550442"), QStringLiteral("550444"), QStringLiteral("550445")}},
        {QStringLiteral("ДЗПО"), 6, {QStringLiteral("580123")}},
        {QStringLiteral("ЗОВ"), 6, {QStringLiteral("560402")}},
        {QStringLiteral("ЗОВ болн."), 9, {QStringLiteral("560101")}},
    };
    return cells;
}
