#include "PrintSobstSpr.h"

#include "FixedTexts.h"
#include "IPrintPreview.h"
#include "PrintVedomost.h"
#include "SobstSprLayout.h"
#include "SobstSprReader.h"
#include "TDolmOperator.h"
#include "TVedomostWriter.h"
#include "TWaitCursor.h"

void PrintSobstSpr(const TVedomostServices &Services, int Godina, int Mesec, bool Split, const QDate &CapDate,
                   int Options, int Otdel)
{
    TWaitCursor wait;
    const QString fileName = NewTempFileName();
    const TSobstSprData data = ReadSobstSpr(Services.Engine, Services.Db, {Godina, Mesec, Split, CapDate, Options, Otdel});
    TVedomostWriter writer;
    writer.WriteLines(SobstSprBody(data, Split));
    writer.Save(fileName);

    IPrintPreview &preview = Services.Preview;
    preview.Header() = SobstSprHeader(Services.Firm.Name, Services.Firm.Town, Godina, Mesec, Otdel,
                                      Otdel > 0 ? Services.Engine.GetOtdelName(Otdel) : QString());
    preview.Footer() = SobstSprFooter(ReportFooter());
    preview.SetTextFile(fileName);
    preview.SetTitle(QStringLiteral("Суми по видове плащане"));
    preview.Execute();
}
