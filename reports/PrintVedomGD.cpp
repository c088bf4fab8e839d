#include "PrintVedomGD.h"

#include <array>

#include <QDate>

#include "Currency.h"
#include "FixedTexts.h"
#include "FolderDb.h"
#include "IPrintPreview.h"
#include "MonthKey.h"
#include "QdText.h"
#include "QueryRows.h"
#include "ReportFormat.h"
#include "TVedomostWriter.h"

namespace {

constexpr int s_width = 163;
constexpr int s_amounts = 10;

QString dashes()
{
    return RepeatChar(QLatin1Char('-'), s_width);
}

QString columnLine()
{
    static const char *const s_titles[s_amounts] = {"ДОГ.СУМА", "ОБЛ.ЧАСТ", "%ПР.РАЗХ.", "ОСИГ.ДОХОД", "СОЦ.ОС.",
                                                   "ДЗПО",     "ЗОВ",      "ЗА АВАНС",  "АВАНС.ДАН.", "ЗА ПОЛУЧ."};
    QString line = QStringLiteral("№  ") + PadRight(QStringLiteral("ИЗПЪЛНИТЕЛ"), 30);
    for (const char *title : s_titles)
        line += PadLeft(QString::fromUtf8(title), 13);
    return line;
}

} // namespace

TVedomGDSheet BuildVedomGD(const FolderDb &Db, int Godina, int Mesec, int Otdel)
{
    const QDate first(Godina, Mesec, 1);
    const QString firstDay = first.toString(Qt::ISODate);
    const QString lastDay = first.addMonths(1).addDays(-1).toString(Qt::ISODate);
    const QueryRows rows(
        Db,
        QStringLiteral("select m.DogID, g.IzpIme, m.SumaMesec, m.Obl_4ast, g.Proc_Priznati, m.OsigDohod, m.SocOs, "
                       "m.DZPO, m.ZOV, m.SumaZaAvans, m.AvansovDanuk, m.SumaPoluch "
                       "from dolmGDMesec m join dolmGD g on g.Nomer=m.DogID and g.Godina=m.Godina "
                       "where m.Godina_mesec=? and (?<=0 or g.Otdel=?) "
                       "and ((date(g.Data)<=? and date(g.DataKrai)>=?) or (date(g.Data)<=? and date(g.DataKrai)>=?) "
                       "or (date(g.Data)>=? and date(g.DataKrai)<=?)) "
                       "order by g.Godina, g.Nomer"),
        {MonthKey(first), Otdel, Otdel, firstDay, firstDay, lastDay, lastDay, firstDay, lastDay});

    TVedomGDSheet sheet;
    std::array<Currency, s_amounts> totals{};
    for (int r = 0; r < rows.count(); ++r) {
        std::array<Currency, s_amounts> amounts{};
        for (int i = 0; i < s_amounts; ++i) {
            amounts[i] = rows.asCurrency(r, i + 2);
            totals[i] = totals[i] + amounts[i];
        }
        sheet.Body << ReportFormat("%-3d %-30s %12.2f %12.2f %12.2f %12.2f %12.2f %12.2f %12.2f %12.2f %12.2f %12.2f",
                                   {rows.asInteger(r, 0), rows.asString(r, 1), amounts[0], amounts[1], amounts[2],
                                    amounts[3], amounts[4], amounts[5], amounts[6], amounts[7], amounts[8],
                                    amounts[9]});
    }
    sheet.Body << dashes();
    QString totalsLine = Spaces(35);
    for (const Currency &total : totals)
        totalsLine += FormatFixed(total, 12) + QLatin1Char(' ');
    sheet.Body << totalsLine << QString();

    sheet.Header << QString()
                 << CenterText(QStringLiteral("< < <   В Е Д О М О С Т   Н А   Г Р А Ж Д А Н С К И Т Е   Д О Г О В О Р И   > > >"),
                               s_width)
                 << CenterText(QStringLiteral("стр. %pn"), s_width)
                 << QStringLiteral("ЗА МЕСЕЦ %1, ГОДИНА %2").arg(Mesec).arg(Godina) << dashes() << columnLine()
                 << dashes();
    sheet.Footer << dashes() << ReportFooter();
    return sheet;
}

void PrintVedomGD(const FolderDb &Db, IPrintPreview &Preview, int Godina, int Mesec, int Otdel)
{
    const TVedomGDSheet sheet = BuildVedomGD(Db, Godina, Mesec, Otdel);
    const QString fileName = NewTempFileName();
    TVedomostWriter writer;
    writer.WriteLines(sheet.Body);
    writer.Save(fileName);

    Preview.Header() = sheet.Header;
    Preview.Footer() = sheet.Footer;
    Preview.SetTextFile(fileName);
    Preview.SetTitle(QStringLiteral("Ведомост на гражданските договори"));
    Preview.Execute();
}
