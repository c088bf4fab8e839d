/*
 * Adds up one person's payroll rows for a year and fills the certificate template with the totals.
 * The bag carries everything: the year and the EGN come in through it, the sums, the name and the
 * equalisation line go back into it, and FillTemplate then reads them by tag name. The query's
 * column order and the list of sum names depend on each other and have to change together.
 */
#include "TSluzBelSpr.h"

#include <array>

#include "EQdException.h"
#include "HtmlText.h"
#include "MonthKey.h"
#include "QueryRows.h"
#include "TQdVariantHash.h"

QString TSluzBelSpr::GetTitle() const
{
    return QStringLiteral("Служебна бележка");
}

QString TSluzBelSpr::ResourceName() const
{
    return QStringLiteral("SPRSLUZBEL");
}

QStringList TSluzBelSpr::HtmlParams() const
{
    return {QStringLiteral("IzravnRed")};
}

QString TSluzBelSpr::GenerateSpr(TQdVariantHash &Params)
{
    const int godina = Params.GetInteger(QStringLiteral("godina"));
    const QVariant *box = nullptr;
    const QString egn = Params.FindBox(QStringLiteral("EGN"), box) ? box->toString() : QString();
    const QueryRows rows(Services().Db,
                         QStringLiteral("select Vsitschko, OblZaDOD, SocOs, DopPens, Zov1, DOD, ImaIzravn, Izravn, ime "
                                        "from dolmVedom where EGN=? and Vid<>1 and Nomer>0 and Godina_Mesec>=? "
                                        "and Godina_Mesec<=? order by Godina_Mesec, Nomer"),
                         {egn, MonthKey(godina, 1), MonthKey(godina, 12)});
    if (rows.isEmpty())
        throw EQdException(QStringLiteral("Няма данни за лицето през %1 г.").arg(godina));

    // The names repeat the first six selected columns in order, because i is both the column read
    // and the name stored: i = 2 adds up SocOs and stores it as "SocOs".
    static const char *const s_sums[] = {"Vsitschko", "OblZaDOD", "SocOs", "DopPens", "Zov1", "DOD"};
    std::array<Currency, std::size(s_sums)> sums{};
    Currency izravn;
    bool applied = false;
    for (int r = 0; r < rows.count(); ++r) {
        for (std::size_t i = 0; i < sums.size(); ++i)
            sums[i] += rows.asCurrency(r, int(i));
        // The flag decides whether the equalisation line appears, not the amount: flagged rows of
        // 10 and -10 still print it.
        if (rows.value(r, 6).toBool()) {
            applied = true;
            izravn += rows.asCurrency(r, 7);
        }
    }
    for (std::size_t i = 0; i < sums.size(); ++i)
        Params.SetFloat(QString::fromLatin1(s_sums[i]), sums[i].toStorage());
    Params.SetInteger(QStringLiteral("Godina"), godina);
    // The rows are ordered by month, so the last one carries the latest spelling of the name.
    Params.SetString(QStringLiteral("Ime"), rows.asString(rows.count() - 1, 8).trimmed());
    // HtmlParams names this value, so the tag inserts it unescaped and the amount has to be
    // escaped here.
    Params.SetString(QStringLiteral("IzravnRed"),
                     applied ? QStringLiteral("<p>В т.ч. при годишното изравняване на данъка: %1 лв.</p>")
                                   .arg(HtmlEscape(izravn.toString(2)))
                             : QString());
    PutGDFirmVars(Params, Services());
    return FillTemplate(LoadTemplate(), Params);
}
