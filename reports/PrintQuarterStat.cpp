#include "PrintQuarterStat.h"

#include "EQdException.h"
#include "FixedTexts.h"
#include "IPrintPreview.h"
#include "QuarterStatLayout.h"
#include "QuarterStatReader.h"
#include "TVedomostWriter.h"
#include "VedomostLayout.h"

void PrintQuarterStat(const TQuarterStatServices &Services, int Godina, int Trimes)
{
    const TQuarterStat stat = ReadQuarterStat(Services.Db, Services.Engine, Godina, Trimes);
    if (!stat.HasRows())
        throw EQdException(QStringLiteral("Няма данни за справката"));

    const QString fileName = NewTempFileName();
    TVedomostWriter writer;
    writer.WriteLines(LayoutQuarterStat(stat));
    writer.WriteLines(VedomostClosing(QuarterStatWidth(), ReportFooter()));
    writer.Save(fileName);

    IPrintPreview &preview = Services.Preview;
    preview.Header() = QStringList{QString(), Services.Firm.Name, Services.Firm.Town};
    preview.Footer().clear();
    preview.SetTextFile(fileName);
    preview.SetTitle(QStringLiteral("Статистика за тримесечие"));
    preview.Execute();
}
