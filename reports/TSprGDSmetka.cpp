/*
 * Works out the account of a paid civil contract from the contract's stored figures and the rates
 * of the requested year and month. PutGDContract has to run first: the performer's ID and the
 * amounts used later are read back from the bag it fills. The computed values then go into the
 * same bag, partly over the contract's own, before the template is filled.
 */
#include "TSprGDSmetka.h"

#include "ContributionRates.h"
#include "Currency.h"
#include "StatutoryFigures.h"
#include "TDolmOperator.h"
#include "TIzpulnitel.h"
#include "TQdVariantHash.h"

QString TSprGDSmetka::GetTitle() const
{
    return QStringLiteral("Сметка за изплатени суми");
}

QString TSprGDSmetka::ResourceName() const
{
    return QStringLiteral("SPRGDSMETKA");
}

QString TSprGDSmetka::GenerateSpr(TQdVariantHash &Params)
{
    const int godina = Params.GetInteger(QStringLiteral("godina"));
    const int mesec = Params.GetInteger(QStringLiteral("mesec"));
    PutGDContract(Params, Services().Db, godina, Params.GetInteger(QStringLiteral("nomer")));
    TIzpulnitel performer;
    Services().Engine.GetIzpulnitel(Params.GetInteger(QStringLiteral("IzpID")), performer);
    const QDate birth = TDolmOperator::GetIzpulnitelBirthDate(performer);
    // A birth date of 31.12.1959 counts as old, 01.01.1960 does not, and neither does an unknown
    // (invalid) date.
    const bool old = birth.isValid() && birth < QDate(1960, 1, 1);

    const Currency suma = Currency::fromStorage(GDAmount(Params, QStringLiteral("SumaDogovor")));
    const Currency priznati =
        GDRecognisedExpenses(suma, Currency::fromStorage(GDAmount(Params, QStringLiteral("Proc_Priznati"))));
    // The contract's "Obl_4ast" is read here before the reduced value replaces it under the same
    // name below.
    const Currency obl4ast = Currency::fromStorage(GDAmount(Params, QStringLiteral("Obl_4ast"))) - priznati;
    Params.SetFloat(QStringLiteral("Priznati"), priznati.toStorage());
    Params.SetFloat(QStringLiteral("SumaBezPriznati"), (suma - priznati).toStorage());
    // Expenses above the taxable part give zero: 100 less 120 is stored as 0, not -20.
    Params.SetFloat(QStringLiteral("Obl_4ast"), obl4ast < Currency() ? 0.0 : obl4ast.toStorage());
    Params.SetString(QStringLiteral("SumaSDumi"), GDAmountInWords(suma.toStorage()));
    Params.SetString(QStringLiteral("SumaPoluchSDumi"),
                     GDAmountInWords(GDAmount(Params, QStringLiteral("SumaPoluch"))));

    const QString nkid = Services().Engine.GetFirmaNKID2008(qint16(godina));
    // The three percentages differ only in the kind passed in; the employee's share, the age
    // group, the month and the activity code are common to them.
    const auto percent = [&](TRateCode kind) {
        const TRateCode code = kind | RateCode::Employee | (old ? RateCode::BornBefore1960 : 0);
        return RatePercentText(ContributionRate(code, godina, mesec, nkid));
    };
    Params.SetString(QStringLiteral("proc_SocOs"), percent(14));
    Params.SetString(QStringLiteral("proc_DZPO"), percent(6));
    Params.SetString(QStringLiteral("proc_ZOV"), percent(15));
    Params.SetString(QStringLiteral("proc_Danuk"), QString::number(GDAdvanceTaxRate(godina)));
    PutGDClient(Params, Services());
    PutGDFirmVars(Params, Services());
    return FillTemplate(LoadTemplate(), Params);
}
