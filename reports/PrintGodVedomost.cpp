#include "PrintGodVedomost.h"

#include "FixedTexts.h"
#include "GodVedomostLayout.h"
#include "GodVedomostReader.h"
#include "IPrintPreview.h"
#include "PrintVedomost.h"
#include "QdMessages.h"
#include "TVedomostWriter.h"

void PrintGodVedomost(const TVedomostServices &Services, int Godina, const QString &EGN)
{
    const TGodVedomostData data = ReadGodVedomost(Services.Db, Services.NullField, Godina, EGN);
    if (data.Rows.isEmpty()) {
        ShowInfo(QStringLiteral("Няма данни за справката."));
        return;
    }
    const QString fileName = NewTempFileName();
    const TGodVedomostLayout layout =
        LayoutGodVedomost(data, Godina, Services.Firm.Name, Services.Firm.Town, ReportFooter());
    TVedomostWriter writer;
    writer.WriteLines(layout.Body);
    writer.Save(fileName);

    IPrintPreview &preview = Services.Preview;
    preview.Header() = layout.Header;
    preview.Footer() = layout.Footer;
    preview.SetTextFile(fileName);
    preview.SetTitle(QStringLiteral("Годишна ведомост"));
    preview.Execute();
}
