#include "Dekl6Graphic.h"

#include <QPainter>

#include "TMetafilePageList.h"
#include "TMvkPrintPrw.h"
#include "TPrwConstraints.h"

TDekl6Date SplitDekl6Date(const QString &Text)
{
    QStringList parts = Text.split(QLatin1Char('.'));
    if (parts.size() != 3)
        parts = Text.split(QLatin1Char('/'));
    TDekl6Date date;
    if (parts.size() != 3)
        return date;
    date.Day = parts.at(0).trimmed().toInt();
    date.Month = parts.at(1).trimmed().toInt();
    date.Year = parts.at(2).trimmed().toInt();
    date.Valid = true;
    return date;
}

TFormDrawing Dekl6FormDrawing()
{
    TFormDrawing form;
    form.Frame(5, 5, 661, 477);
    return form;
}

TFormDrawing Dekl6RecordDrawing(const QVariantMap &Record)
{
    TFormDrawing texts;
    texts.SetFont(12, true);
    texts.Text(480, 45, 220, Record.value(QStringLiteral("F1")).toString());
    return texts;
}

TPrwConstraints Dekl6GraphicConstraints()
{
    TPrwConstraints constraints;
    constraints.Margins.SetTop(1);
    constraints.Margins.SetBottom(1);
    constraints.Margins.SetLeft(5);
    constraints.Margins.SetRight(1);
    constraints.Orientation = TOrientation::poPortrait;
    constraints.PaperSizes = PaperSizes::bitOf(TPaperSize::A4);
    constraints.PaperSize = TPaperSize::A4;
    return constraints;
}

bool PrintDekl6Graphic(TMvkPrintPrw &Prw, const QVariantMap &Record)
{
    TFormDrawing page = Dekl6FormDrawing();
    page.Append(Dekl6RecordDrawing(Record), 0, 0);
    const TPrwConstraints constraints = Dekl6GraphicConstraints();
    return Prw.ShowGraphicSpr(QStringLiteral("Декларация 6"), constraints,
                              [&page](int Width, int Height, TMetafilePageList &Pages) {
                                  Pages.Clear();
                                  TMetafile &sheet = Pages.AddPage();
                                  sheet.SetSize(QSize(Width, Height));
                                  page.Draw(sheet.Picture());
                              });
}
