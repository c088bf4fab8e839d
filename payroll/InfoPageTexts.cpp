/*
 * Turns a payroll row or a notification record into small HTML documents. Each page function that
 * lists fields collects its lines in a body string through labelLine, colouredLine and addDate,
 * and document then puts the frame and font size around that body. Escaping happens in the two
 * line helpers, so their callers hand over plain text, while document takes its body as finished
 * markup. UvedInfoHtml loads the notification record and leaves its layout to Uv62InfoHtml.
 * Nothing is kept between calls, and the sheet is read on whatever row it stands on.
 */
#include "InfoPageTexts.h"

#include "Currency.h"
#include "DataSet.h"
#include "FixedTexts.h"
#include "FolderDb.h"
#include "IdentifierChecks.h"
#include "QdDates.h"
#include "QdNumbers.h"
#include "QdText.h"
#include "TUv62Info.h"
#include "Uv62Reader.h"

namespace {

const QString s_blue = QStringLiteral("#0000ff");
const QString s_red = QStringLiteral("#ff0000");
constexpr int s_textPoints = 8;
constexpr int s_noNotificationPoints = 20;
// The occupation code is shown with a dash before its fifth character.
constexpr int s_nkpdDashAt = 4;

QString esc(const QString &Text)
{
    return Text.toHtmlEscaped();
}

// The whole text in the default sans font at the size, black.
QString document(const QString &Body, int Points)
{
    // Body is joined on after arg has run, so a percent sign followed by a digit in the data is
    // not taken for a placeholder. It must already be escaped, because it goes in unchanged.
    return QStringLiteral("<html><body style=\"font-family:sans-serif; font-size:%1pt; color:#000000;\">")
               .arg(Points)
           + Body + QStringLiteral("</body></html>");
}

// One line: the label in bold, ": " and the value.
QString labelLine(const QString &Label, const QString &Value)
{
    // Both parts are escaped here. A caller that escaped a value beforehand would make an
    // ampersand show up as its entity.
    return QStringLiteral("<b>") + esc(Label) + QStringLiteral("</b>: ") + esc(Value) + QStringLiteral("<br>");
}

QString colouredLine(const QString &Text, const QString &Colour, bool Bold)
{
    // The colour is filled in before the text is joined on, so percent signs in the text stay as
    // they are. The colour itself is not escaped and has to be a plain colour value.
    QString line = QStringLiteral("<span style=\"color:%1;\">").arg(Colour) + esc(Text) + QStringLiteral("</span>");
    if (Bold)
        line = QStringLiteral("<b>") + line + QStringLiteral("</b>");
    return line + QStringLiteral("<br>");
}

bool hasRow(const DataSet &Sheet)
{
    // The order matters: isEmpty is asked only of a sheet that is active.
    return Sheet.active() && !Sheet.isEmpty();
}

QString text(const DataSet &Sheet, const char *Field)
{
    return Sheet.fieldByName(QString::fromLatin1(Field)).asString();
}

int integer(const DataSet &Sheet, const char *Field)
{
    return Sheet.fieldByName(QString::fromLatin1(Field)).asInteger();
}

QDate date(const DataSet &Sheet, const char *Field)
{
    return Sheet.fieldByName(QString::fromLatin1(Field)).asDate();
}

QString amount(const DataSet &Sheet, const char *Field)
{
    return FormatSuma2(Sheet.fieldByName(QString::fromLatin1(Field)).asCurrency());
}

QString dateText(const QDate &Date)
{
    return Date.toString(QStringLiteral("dd.MM.yyyy"));
}

bool inMonth(const QDate &Date, const QDate &MonthDate)
{
    // The empty date is ruled out first, so a row without a start or end date gives no working-day
    // line whatever month is shown.
    return !IsEmptyDate(Date) && SameMonthAs(Date, MonthDate);
}

QString workingDayLine(const char *Which, const QDate &Date)
{
    // Which holds Cyrillic text as UTF-8 bytes, so it is decoded with fromUtf8; the Latin-1
    // decoding used for field names would garble it. Number and ending both come from the same day
    // of the month.
    return colouredLine(QString::fromUtf8(Which) + QString::number(Date.day()) + QLatin1Char('-')
                            + OrdinalSuffix(Date.day()) + QStringLiteral(" число от месеца"),
                        s_red, false);
}

QString seniorityText(int Years, int Months, int Days)
{
    // The singular form is used for exactly 1, and 0 takes the plural. For example 1, 2 and 0 give
    // "1 година, 2 месеца, 0 дни".
    return QString::asprintf("%d годин%s, %d месец%s, %d %s", Years, Years == 1 ? "а" : "и", Months,
                             Months == 1 ? "" : "а", Days, Days == 1 ? "ден" : "дни");
}

// A date line of the notification: "dd.mm.yyyy г."; only a set date when Optional.
void addDate(QString &Body, const QString &Label, const QDate &Date, bool Optional)
{
    // A date counts as unset in two forms, an invalid QDate and the value that IsEmptyDate
    // recognises, so both are tested here and below.
    if (Optional && (!Date.isValid() || IsEmptyDate(Date)))
        return;
    // A required date that is unset keeps its line, with only " г." after the label.
    const QString value = !Date.isValid() || IsEmptyDate(Date) ? QString() : dateText(Date);
    Body += labelLine(Label, value + QStringLiteral(" г."));
}

} // namespace

QString GeneralInfoHtml(const DataSet &Sheet, const QDate &MonthDate)
{
    // Without a row the result is an empty string, not a document with an empty body.
    if (!hasRow(Sheet))
        return QString();
    QString body;
    if (integer(Sheet, "Uv62") == 0)
        body += colouredLine(QStringLiteral("* Не е въведена информиция за уведомление по чл. 62, ал. 4 от КТ"),
                             s_blue, true);
    const bool foreigner = Sheet.fieldByName(QStringLiteral("LN4_IsLN4")).asBoolean();
    const QString egn = text(Sheet, "EGN");
    // The EGN field also holds the number of a foreigner, which this check must not judge, so the
    // flag is tested first. IsValidEGN skips characters that are not digits, while the warning
    // shows the number as stored.
    if (!foreigner && !IsValidEGN(egn))
        body += colouredLine(QStringLiteral("* ЕГН ") + egn + QStringLiteral(" най-вероятно е грешно"), s_red, true);
    const QDate begDate = date(Sheet, "BegDate");
    if (inMonth(begDate, MonthDate))
        body += workingDayLine("Първи работен ден на ", begDate);
    const QDate endDate = date(Sheet, "EndDate");
    if (inMonth(endDate, MonthDate))
        body += workingDayLine("Последен работен ден на ", endDate);

    body += labelLine(QStringLiteral("Трите имена"), text(Sheet, "Ime"));
    if (foreigner) {
        const QDate birth = date(Sheet, "LN4_DataRazdane");
        // An empty birth date leaves the part after the slash blank, and the number is still
        // shown.
        const QString birthText = IsEmptyDate(birth) ? QString() : dateText(birth);
        body += labelLine(QStringLiteral("ЛНЧ"), egn + QStringLiteral(" / ") + birthText + QStringLiteral(" г."));
    } else {
        body += labelLine(QStringLiteral("ЕГН"), egn);
    }
    body += labelLine(QStringLiteral("Договорена заплата"), amount(Sheet, "Vuznagr"));
    body += labelLine(QStringLiteral("Код по НКИД 2003"), text(Sheet, "Osi_renIkonD"));
    body += labelLine(QStringLiteral("Квалификационна група"), text(Sheet, "Osi_renKvaGr"));
    body += labelLine(QStringLiteral("Осигурителен праг"), amount(Sheet, "MinOblDohod"));

    const int years = integer(Sheet, "Klas_CurGodini");
    const int months = integer(Sheet, "Klas_CurMeseci");
    // Read as a floating-point number for the test below, so 0.5 days with no years or months
    // still brings the line. The text itself uses the field's integer reading.
    const double days = Sheet.fieldByName(QStringLiteral("Klas_CurDni")).asFloat();
    if (years != 0 || months != 0 || days != 0)
        body += labelLine(QStringLiteral("Трудов стаж"), seniorityText(years, months, integer(Sheet, "Klas_CurDni")));
    return document(body, s_textPoints);
}

QString DayCountsHtml(const DataSet &Sheet, const QList<TDayCountLine> &DayCounts,
                      const QList<TSupplementLine> &Supplements)
{
    if (!hasRow(Sheet))
        return QString();
    QString body;
    for (const TDayCountLine &line : DayCounts) {
        const int days = Sheet.fieldByName(line.Field).asInteger();
        if (days > 0)
            body += labelLine(line.Caption, QString::number(days));
    }
    // Unlike the day counts, a supplement is listed even when its hours or amount are 0.
    for (const TSupplementLine &line : Supplements)
        body += labelLine(line.Name, FloatToGeneralText(line.Hours) + QStringLiteral(" часа - ")
                                         + line.Amount.toString(2) + QStringLiteral(" лв."));
    // With a current row but nothing to list, this still returns a framed document with an empty
    // body.
    return document(body, s_textPoints);
}

QString UvedInfoHtml(const FolderDb &Db, const DataSet &Sheet)
{
    // A missing row is treated like a row without a notification, so this page shows the red
    // message where the other sheet pages return an empty string.
    const int uv62 = hasRow(Sheet) ? integer(Sheet, "Uv62") : 0;
    if (uv62 == 0)
        return document(colouredLine(QStringLiteral("Не е зададено уведомление!"), s_red, true),
                        s_noNotificationPoints);
    TUv62Info info;
    ReadUv62Info(Db, uv62, info);
    return Uv62InfoHtml(info, QStringLiteral("Код по НКИД 2003"));
}

QString Uv62InfoHtml(const TUv62Info &Info, const QString &NkidCaption)
{
    QString nkpd = Info.ID_NKPD;
    // The position is capped at the code's length because inserting past the end would pad the
    // string with blanks. "12345678" becomes "1234-5678", and "123" becomes "123-".
    nkpd.insert(qMin(s_nkpdDashAt, int(nkpd.size())), QLatin1Char('-'));

    QString body;
    body += labelLine(QStringLiteral("Тип на документа"), Info.TipDocText);
    body += labelLine(QStringLiteral("Основание на договора"), Info.DogOsnovText);
    body += labelLine(QStringLiteral("Договор №"), Info.DogNomer);
    addDate(body, QStringLiteral("Дата на сключване"), Info.DogDate, false);
    body += labelLine(QStringLiteral("Основно трудово възнаграждение"),
                      FormatSuma2(Currency::fromStorage(Info.DogVuznagr)));
    addDate(body, QStringLiteral("Срок на договора"), Info.DogSrok, true);
    body += labelLine(QStringLiteral("Код по НКПД"), nkpd);
    body += labelLine(QStringLiteral("Длъжност"), Info.ImeDluj);
    body += labelLine(NkidCaption, Info.ID_NKID);
    body += labelLine(QStringLiteral("Икономическа дейност"), Info.ImeDeinost);
    addDate(body, QStringLiteral("Дата на прекратяване"), Info.DateEnd, true);
    return document(body, s_textPoints);
}

QString PlainInfoHtml(const QString &Text)
{
    // Escaped here because document inserts its body unchanged, so tags in the text are shown
    // literally.
    return document(esc(Text), s_textPoints);
}
