/*
 * Fills the parameter bag of the civil-contract documents from the database and the engine, and
 * gives the helpers that turn its values into amounts and text. The Put functions write into the
 * same bag, so their order matters where names coincide: the contract's columns replace what is
 * there, the performer's just fill gaps.
 */
#include "GDSprData.h"

#include "EQdException.h"
#include "QdAmountWords.h"
#include "QueryRows.h"
#include "SmallLists.h"
#include "TRate.h"
#include "TDolmOperator.h"
#include "TFirmaInfo.h"
#include "TQdVariantHash.h"

namespace {

// The columns of the query's one row; with Overwrite false a name the bag holds keeps
// its value.
void putRow(TQdVariantHash &Params, const QueryRows &Rows, bool Overwrite)
{
    // Reads row 0 without a check, so the caller must have made sure that the query returned a
    // row.
    for (int c = 0; c < Rows.columnCount(); ++c) {
        const QString &name = Rows.decl(c).name;
        if (Overwrite || !Params.Contains(name))
            Params.SetBox(name, Rows.value(0, c));
    }
}

} // namespace

void PutGDContract(TQdVariantHash &Params, const FolderDb &Db, int Godina, int Nomer)
{
    const QueryRows contract(Db, QStringLiteral("select * from dolmGD where Godina=? and Nomer=?"), {Godina, Nomer});
    if (contract.isEmpty())
        throw EQdException(QStringLiteral("Няма договор с номер %1 през %2 г.").arg(Nomer).arg(Godina));
    putRow(Params, contract, true);
    // Looked up by the contract's IzpID. A name both tables have, or one already in the bag, keeps
    // its earlier value; without a performer row the bag has the contract's columns alone.
    const QueryRows performer(Db, QStringLiteral("select * from dolmNom where ID=?"),
                              {contract.value(0, contract.column(QStringLiteral("IzpID")))});
    if (!performer.isEmpty())
        putRow(Params, performer, false);
}

void PutGDClient(TQdVariantHash &Params, const TGDSprServices &Services)
{
    TFirmaInfo info;
    Services.Engine.GetFirmaInfo(info);
    Params.SetString(QStringLiteral("vuzlIme"), Services.Firm.Name + QStringLiteral(" - ") + Services.Firm.Town);
    Params.SetString(QStringLiteral("vuzlAdres"), info.Adres);
}

void PutGDFirmVars(TQdVariantHash &Params, const TGDSprServices &Services)
{
    TFirmaInfo info;
    Services.Engine.GetFirmaInfo(info);
    Services.Engine.PutFirmaVars(Params, info);
}

double GDAmount(const TQdVariantHash &Params, const QString &Name)
{
    const QVariant *box = nullptr;
    // The pointer is read just after FindBox has reported a hit, so the order of the conditions
    // matters.
    return Params.FindBox(Name, box) && !box->isNull() ? Params.GetFloat(Name) : 0.0;
}

QString GDAmountInWords(double Amount)
{
    return AmountToWords(QStringLiteral("лв."), Currency::fromStorage(Amount));
}

Currency GDRecognisedExpenses(Currency Amount, Currency Percent)
{
    // units × units is 10^8 per currency unit squared; / 100 for the percent: a cent is
    // 10^10 / 10^2 of the product.
    const __int128 product = static_cast<__int128>(Amount.units()) * Percent.units();
    constexpr __int128 perCent = static_cast<__int128>(Currency::Scale) * 100 * 100;
    // Half a cent is added away from zero before the division cuts. 0.10 at 25 percent: 1000 ×
    // 250000 = 2.5 × 10^8, plus 0.5 × 10^8, divided by 10^8 gives 3 cents; -0.10 gives -3.
    const __int128 cents = (product >= 0 ? product + perCent / 2 : product - perCent / 2) / perCent;
    return Currency::fromUnits(static_cast<std::int64_t>(cents * 100));
}

QString RatePercentText(const TRate &Rate)
{
    const std::int64_t thousandths = Rate.thousandthsOfPercent();
    const std::int64_t whole = thousandths / 1000;
    // Padding to three digits keeps the inner zeros: 50 becomes "050", then "05", and the result
    // is "0.05".
    QString fraction = QStringLiteral("%1").arg(std::abs(thousandths % 1000), 3, 10, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // A whole part of 0 cannot carry the minus: -500 needs it here for "-0.5", while -1500 has it
    // in the -1.
    const QString sign = thousandths < 0 && whole == 0 ? QStringLiteral("-") : QString();
    return sign + QString::number(whole) + (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction);
}

QString MonthListText(const QList<int> &Months)
{
    QStringList names;
    for (int month : Months)
        names << MonthNames().value(month).toLower();
    if (names.size() < 2)
        return names.join(QString());
    const QString last = names.takeLast();
    return names.join(QLatin1Char(' ')) + QStringLiteral(" и ") + last;
}
