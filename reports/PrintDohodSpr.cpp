#include "PrintDohodSpr.h"

#include "DohodSprLayout.h"
#include "DohodSprReader.h"
#include "FixedTexts.h"
#include "IPrintPreview.h"
#include "PrintVedomost.h"
#include "TDolmOperator.h"
#include "TFirmaInfo.h"
#include "TVedomostWriter.h"

void PrintDohodSpr(const TVedomostServices &Services, const QString &EGN, bool Variant, const QString &Addressee,
                   const QDate &FromMonth, const QDate &ToMonth)
{
    TFirmaInfo firm;
    Services.Engine.GetFirmaInfo(firm);
    const QList<TDohodSprRow> rows = ReadDohodSpr(Services.Db, EGN, FromMonth, ToMonth);
    const QString fileName = NewTempFileName();
    TVedomostWriter writer;
    writer.WriteLines(LayoutDohodSpr(rows, {Services.Firm.Name, Services.Firm.Town, firm.Adres, firm.Bulstat, firm.NDR,
                                            Variant, Addressee, FromMonth, ToMonth}));
    writer.Save(fileName);

    IPrintPreview &preview = Services.Preview;
    preview.Header().clear();
    preview.Footer().clear();
    preview.SetTextFile(fileName);
    preview.SetTitle(QStringLiteral("Удостоверение"));
    preview.Execute();
}
