#include "PrintVedomost.h"

#include "EQdException.h"
#include "FixedTexts.h"
#include "IPrintPreview.h"
#include "PrintSobstVedomost.h"
#include "TDolmOperator.h"
#include "TVedomostWriter.h"
#include "VedomostLayout.h"
#include "VedomostReader.h"

int VedomostOtdel(const QStringList &Options)
{
    const QString prefix = QStringLiteral("otdel=");
    for (const QString &option : Options) {
        if (option.startsWith(prefix)) {
            bool ok = false;
            const int id = option.mid(prefix.size()).trimmed().toInt(&ok);
            return ok ? id : 0;
        }
    }
    return 0;
}

void PrintVedomost(const TVedomostServices &Services, int Godina, int Mesec, int Variant, bool SumRows,
                   bool ShowNulls, bool VedSobst, const QStringList &Options)
{
    // Nothing may print a part that does not exist.
    const TPrintSobstVedomost &sobst = PrintSobstVedomost();
    VedSobst = VedSobst && bool(sobst);

    TVedomostOptions options;
    options.Variant = Variant == 2 || Variant == 3 ? Variant : 1;
    options.SumRows = SumRows;
    options.ShowNulls = ShowNulls;
    options.NoEGN = Options.contains(QStringLiteral("NoEGN"));
    options.RowSpace = Options.contains(QStringLiteral("RowSpace"));
    const int otdel = VedomostOtdel(Options);

    VedomostReader reader(Services.Db, Services.Engine, Services.NullField);
    const TVedomostData data = reader.Read(Godina, Mesec, otdel, SumRows, options.Variant == 1);
    if (data.Rows.isEmpty() && !VedSobst)
        throw EQdException(QStringLiteral("Няма данни за справката"));

    const QString fileName = NewTempFileName();
    const TVedomostLayout layout = LayoutVedomost(data, options, Godina, Mesec);
    TVedomostWriter writer;
    writer.WriteLines(layout.Body);
    if (options.Variant == 1 && VedSobst)
        sobst(writer, Godina, Mesec);
    writer.WriteLines(VedomostClosing(layout.LineWidth, ReportFooter()));
    writer.Save(fileName);

    IPrintPreview &preview = Services.Preview;
    preview.Header() = VedomostHeader(layout, Services.Firm.Name, Services.Firm.Town, data.OtdelName);
    preview.Footer().clear();
    preview.SetTextFile(fileName);
    preview.SetTitle(QStringLiteral("Ведомост"));
    preview.Execute();
}
