/*
 * Has the engine build the month's obligations in dolmSobst and reads them back as the lines of
 * the report. The table holds one build at a time, so each pass must read its lines before the
 * next CalcSobst, and the benefit lines come from the build that ran last.
 */
#include "SobstSprReader.h"

#include "DataField.h"
#include "DataSet.h"
#include "MonthKey.h"
#include "TDolmOperator.h"
#include "TParagraph.h"

namespace {

TSobstScope scopeOf(const TSobstSprParams &Params, quint8 Rows)
{
    TSobstScope scope;
    // Only the low eight bits of Options reach the engine.
    scope.parts = quint8(Params.Options);
    scope.rows = Rows;
    scope.department = Params.Otdel;
    scope.capDate = Params.CapDate;
    return scope;
}

} // namespace

QList<TSobstSprLine> ReadSobstLines(const FolderDb &Db, int Godina, int Mesec, bool Benefits)
{
    DataSet query(Db);
    // A null IsObez counts as 0, so such a line is read with the ordinary lines and not with the
    // benefits.
    query.setSql(QStringLiteral("select Nomer, Text, Paragraph, Per_Sobst, Per_Sluz, Suma_sobst, Suma_sluz, Suma "
                                "from dolmSobst where Godina_Mesec=? and coalesce(IsObez, 0)=? order by ID"),
                 {MonthKey(Godina, Mesec), Benefits ? 1 : 0});
    query.open();
    QList<TSobstSprLine> lines;
    for (query.first(); !query.eof(); query.next()) {
        TSobstSprLine line;
        line.Nomer = query.fieldByName(QStringLiteral("Nomer")).asInteger();
        line.Text = query.fieldByName(QStringLiteral("Text")).asString();
        line.PayCode = ParagraphTitle(query.fieldByName(QStringLiteral("Paragraph")).asString());
        // The table keeps the rate as a fraction: 0.1 becomes 10 and prints as 10.000.
        line.PerSobst = query.fieldByName(QStringLiteral("Per_Sobst")).asCurrency() * 100;
        line.PerSluz = query.fieldByName(QStringLiteral("Per_Sluz")).asCurrency() * 100;
        line.SumaSobst = query.fieldByName(QStringLiteral("Suma_sobst")).asCurrency();
        line.SumaSluz = query.fieldByName(QStringLiteral("Suma_sluz")).asCurrency();
        line.Suma = query.fieldByName(QStringLiteral("Suma")).asCurrency();
        lines << line;
    }
    return lines;
}

TSobstSprData ReadSobstSpr(TDolmOperator &Engine, const FolderDb &Db, const TSobstSprParams &Params)
{
    TSobstSprData data;
    // The order of the calls becomes the order of Sections, on which SobstSprBody relies to place
    // the report's totals.
    const auto pass = [&](const QString &title, quint8 rows) {
        TSobstSprSection section;
        section.Title = title;
        Engine.CalcSobst(Params.Godina, Params.Mesec, scopeOf(Params, rows), section.Totals);
        section.Lines = ReadSobstLines(Db, Params.Godina, Params.Mesec, false);
        data.Sections << section;
    };
    if (Params.Split) {
        pass(QStringLiteral(" ЗА САМООСИГУРЯВАЩИ СЕ"), SobstRows::Owners);
        pass(QStringLiteral(" ЗА ТРУДОВИ ДОГОВОРИ"), SobstRows::Others);
        // The benefit lines of both row kinds, as the report without Split gives them.
        TSobstTotals unused{};
        // The pass before left only the employees' obligations in the table. This build is needed
        // for its lines alone, so its totals are dropped.
        Engine.CalcSobst(Params.Godina, Params.Mesec, scopeOf(Params, SobstRows::Owners | SobstRows::Others),
                         unused);
    } else {
        pass(QString(), SobstRows::Owners | SobstRows::Others);
    }
    data.Benefits = ReadSobstLines(Db, Params.Godina, Params.Mesec, true);
    return data;
}
