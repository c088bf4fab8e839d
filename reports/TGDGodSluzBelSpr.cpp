/*
 * Adds up a performer's civil-contract payments for one calendar year and fills the annual note
 * with them. GenerateSpr queries the month rows and the performer, stops with an error if either
 * is missing, and only then writes the performer's columns, the joined name, the totals, the month
 * list and the firm's variables into the bag for the template.
 */
#include "TGDGodSluzBelSpr.h"

#include <array>

#include <QDate>

#include "Currency.h"
#include "EQdException.h"
#include "MonthKey.h"
#include "QueryRows.h"
#include "SmallLists.h"
#include "TQdVariantHash.h"

namespace {

// Trims the parts and skips blank ones, so a missing middle part leaves no double blank: "A", ""
// and "B" give "A B".
QString JoinedName(const QStringList &Parts)
{
    QStringList given;
    for (const QString &part : Parts)
        if (!part.trimmed().isEmpty())
            given << part.trimmed();
    return given.join(QLatin1Char(' '));
}

} // namespace

QString TGDGodSluzBelSpr::GetTitle() const
{
    return QStringLiteral("Годишна служебна бележка");
}

QString TGDGodSluzBelSpr::ResourceName() const
{
    return QStringLiteral("SPRGDSLUZBELGOD");
}

QString TGDGodSluzBelSpr::GenerateSpr(TQdVariantHash &Params)
{
    const int godina = Params.GetInteger(QStringLiteral("godina"));
    const int izpID = Params.GetInteger(QStringLiteral("IzpID"));
    // The year is tested on the month row, not on the contract, so a contract of one year
    // contributes to the next when it has months there. Both ends of the range are included.
    const QueryRows months(
        Services().Db,
        QStringLiteral("select m.Godina_mesec, m.SumaMesec, m.AvansovDanuk, m.OsigDohod, m.SocOs, m.DZPO, m.ZOV "
                       "from dolmGDMesec m join dolmGD g on g.Godina=m.Godina and g.Nomer=m.DogID "
                       "where g.IzpID=? and m.Godina_mesec>=? and m.Godina_mesec<=? order by m.Godina_mesec"),
        {izpID, MonthKey(godina, 1), MonthKey(godina, 12)});
    const QueryRows performer(Services().Db, QStringLiteral("select * from dolmNom where ID=?"), {izpID});
    if (months.isEmpty() || performer.isEmpty())
        throw EQdException(QStringLiteral("Няма намерени договори за този изпълнител през %1").arg(godina));

    // Every column goes in under its own name, so the template can use any of them. The values set
    // further down come later and win over a column of the same name.
    for (int c = 0; c < performer.columnCount(); ++c)
        Params.SetBox(performer.decl(c).name, performer.value(0, c));
    Params.SetInteger(QStringLiteral("Godina"), godina);
    const auto name = [&](const char *column) {
        return performer.asString(0, performer.column(QString::fromLatin1(column)));
    };
    Params.SetString(QStringLiteral("IzpIme"), JoinedName({name("Ime"), name("Prezime"), name("Familia")}));

    // The order must match the select list from its second column on, as the loop reads column i +
    // 1: index 0 takes SumaMesec and index 5 takes ZOV.
    static const char *const s_sums[] = {"SumaDogovor", "AvansovDanuk", "OsigDohod", "SocOs", "DZPO", "ZOV"};
    std::array<Currency, std::size(s_sums)> sums{};
    QList<int> monthNumbers;
    for (int r = 0; r < months.count(); ++r) {
        for (std::size_t i = 0; i < sums.size(); ++i)
            sums[i] = sums[i] + months.asCurrency(r, int(i) + 1);
        const int month = months.asDate(r, 0).month();
        // Two contracts with a row for March both count in the sums, but 3 is listed once. The
        // query's order keeps the numbers ascending.
        if (!monthNumbers.contains(month))
            monthNumbers << month;
    }
    for (std::size_t i = 0; i < sums.size(); ++i)
        Params.SetFloat(QString::fromLatin1(s_sums[i]), sums[i].toStorage());
    Params.SetString(QStringLiteral("Meseci"), MonthListText(monthNumbers));
    PutGDFirmVars(Params, Services());
    return FillTemplate(LoadTemplate(), Params);
}
