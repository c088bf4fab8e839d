/*
 * Turns the input of a termination order into a check result, the named values for the document
 * and the description it is registered under. Call CheckZapPrekr first, since the other two format
 * the number and the dates without testing them again. All three take the number through
 * DocNumberOf, so the number checked is also the one printed and registered. The only state is the
 * pair of constant lists.
 */
#include "ZapPrekr.h"

#include "DocNumbers.h"
#include "DocValueList.h"
#include "FolderDb.h"

QString PrekrOsnovanieText(const QString &Chosen)
{
    // "чл. 325, т. 1 / взаимно съгласие" gives "чл. 325, т. 1". A text without "/" is kept whole,
    // so a ground typed by hand passes through with only its outer spaces removed.
    return Chosen.section(QLatin1Char('/'), 0, 0).trimmed();
}

const QStringList &PrekrOsnovaniq()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Each entry must have its article before the first "/", because PrekrOsnovanieText
    // drops everything from there on.
    static const QStringList grounds{
        QStringLiteral("чл. 325, т. 1 / взаимно съгласие"),
        QStringLiteral("чл. 325, т. 3 / изтекъл срочен договор"),
        QStringLiteral("чл. 325, т. 4 / завършване на определена работа"),
        QStringLiteral("чл. 326 / с предизвестие от служителя или работника"),
        QStringLiteral("чл. 328(1), т. 2 / съкращаване на щата"),
        QStringLiteral("чл. 328(1), т. 3 / намаляване обема на работа"),
        QStringLiteral("чл. 328(1), т. 4 / спиране на работа за повече от 15 дни"),
        QStringLiteral("чл. 328(1), т. 5 / липса на качества"),
        QStringLiteral("чл. 328(1), т. 6 / липса на образование или професионална квалификация"),
        QStringLiteral("чл. 328(1), т. 7 / отказ за преместване на друго място")};
    return grounds;
}

const QStringList &PrekrObezshteniq()
{
    // Unlike the grounds, rows passed to ObezsText are written whole, with the explanation after
    // the "/".
    static const QStringList compensations{
        QStringLiteral("чл. 221(1) / без предизвестие в случаите по чл. 327, т. 2, 3, 3а"),
        QStringLiteral("чл. 222(1) / закриване, намаляване на щата, обема работа..."),
        QStringLiteral("чл. 222(2) / поради болест по чл. 325, т. 9 и чл. 327, т. 1"),
        QStringLiteral("чл. 224 / неизползван платен отпуск")};
    return compensations;
}

QString ObezsText(const QStringList &Rows)
{
    QString text;
    // An empty list counts as one blank row, so the text still gets its number 1 with nothing
    // after it.
    const QStringList rows = Rows.isEmpty() ? QStringList{QString()} : Rows;
    // The separator is a backslash followed by the letter n, two characters and not a line feed.
    // The rows "A" and "B" give \n1. A\n2. B, with a separator before the first row too.
    for (int i = 0; i < rows.size(); ++i)
        text += QStringLiteral("\\n") + QString::number(i + 1) + QStringLiteral(". ") + rows[i];
    return text;
}

std::optional<TDocCheck> CheckZapPrekr(const FolderDb &Db, const TZapPrekrInput &In)
{
    // The checks run in a fixed order and the first failure is returned, so the user sees one
    // message at a time, with the name of the control to focus.
    const int nomer = DocNumberOf(In.Nomer);
    const QString nomerControl = QLatin1String(ZapPrekrControl::Nomer);
    if (nomer <= 0)
        return TDocCheck{QStringLiteral("Задайте номер на заповедта за прекратяване на трудови правоотношения"),
                         nomerControl};
    // Runs only for a positive number, which spares the database a lookup for a blank one.
    // ZapPrekrAddInfo passes on the same 3, so change both together.
    if (DocNomerUsed(Db, nomer, 3))
        return TDocCheck{QStringLiteral("Вече има заповед за прекратяване на трудови правоотношения с този номер"),
                         nomerControl};
    if (!In.Date.isValid())
        return TDocCheck{QStringLiteral("Задайте дата на заповедта за прекратяване на трудови правоотношения"),
                         QLatin1String(ZapPrekrControl::Date)};
    if (!In.LastDay.isValid())
        return TDocCheck{QStringLiteral("Задайте дата на освобождаване"), QLatin1String(ZapPrekrControl::LastDay)};
    return std::nullopt;
}

TDocValueList ZapPrekrValueList(const FolderDb &Db, const TDocFirm &Firm, const QString &EGN,
                                const TZapPrekrInput &In)
{
    TDocValueList list;
    AddSlujFirmaFields(Db, Firm, EGN, list);
    // Writes the parsed number, not the text as typed.
    list.Add(QStringLiteral("prekrNomer"), QString::number(DocNumberOf(In.Nomer)));
    // An invalid date would turn into an empty text here without any error, and so would LastDay
    // below; CheckZapPrekr is what rules this out.
    list.Add(QStringLiteral("prekrData"), In.Date.toString(QStringLiteral("dd.MM.yyyy")));
    list.Add(QStringLiteral("prekr_osnovanie"), PrekrOsnovanieText(In.Osnovanie));
    list.Add(QStringLiteral("prekr_ot_data"), In.LastDay.toString(QStringLiteral("dd.MM.yyyy")));
    list.Add(QStringLiteral("obezs"), ObezsText(In.Obezs));
    return list;
}

TDolmDocAddInfo ZapPrekrAddInfo(const QString &EGN, const QString &Name, const TZapPrekrInput &In)
{
    return NumberedDocAddInfo(QStringLiteral("Заповед за прекратяване на тр.дог. №"), QStringLiteral("prekr"),
                              DocNumberOf(In.Nomer), In.Date, EGN, Name, 3);
}
