/*
 * Numbers, lists, checks, saves and deletes civil contracts together with their month rows. An
 * editor opens the month's list with OpenGDList, runs ValidateGD on the edited row and then
 * SaveGD, which does not repeat those checks except for the duplicate number. Month rows hang on a
 * contract's year and number, so saving and deleting handle both tables in one transaction.
 */
#include "CivilContracts.h"

#include "DataSet.h"
#include "EQdException.h"
#include "FolderDb.h"
#include "MonthKey.h"
#include "QdDates.h"
#include "QdMessages.h"
#include "TDolmOperator.h"
#include "Transaction.h"

namespace {

bool emptyDate(const DataSet &row, const QString &name)
{
    const DataField &field = row.fieldByName(name);
    return field.isNull() || IsEmptyDate(field.asDate());
}

} // namespace

int NextGDNomer(const FolderDb &Db, int Year)
{
    const QVariant highest = Db.scalar(QStringLiteral("select max(Nomer) from dolmGD where Godina=?"), {Year});
    // Max over no rows is null, which gives 1. Gaps are not filled: with numbers 1, 2 and 5 the
    // next is 6.
    return highest.isNull() ? 1 : highest.toInt() + 1;
}

bool GDNomerExists(const FolderDb &Db, int Number, int Year)
{
    return Db.scalar(QStringLiteral("select count(*) from dolmGD where Godina=? and Nomer=?"), {Year, Number})
               .toInt()
           > 0;
}

QString GDNomerExistsText(int Number)
{
    return QStringLiteral("Вече има договор с номер ") + QString::number(Number)
           + QStringLiteral(" през тази година. Моля въведете друг номер.");
}

void OpenGDList(DataSet &List, const FolderDb &Db, int Year, int Month)
{
    // Two periods overlap when each starts no later than the other ends. For February 2024 the
    // bounds are the 1st and the 29th, so a contract from 20 February to 5 March is listed in both
    // months.
    const QDate first(Year, Month, 1);
    const QDate last(Year, Month, first.daysInMonth());
    List.setDatabase(Db);
    // The end is a timestamp: its date part is compared.
    List.setLiveQuery(QStringLiteral("dolmGD"), QStringLiteral("date(Data)<=? and date(DataKrai)>=?"),
                      {MonthKey(last), MonthKey(first)}, QStringLiteral("Godina, Nomer"));
    List.open();
}

void RegisterGDCalculation(DataSet &List, TDolmOperator &Operator)
{
    // The handler keeps a reference to the operator, which must therefore outlive the posts of
    // this dataset.
    List.onBeforePost([&Operator](DataSet &row) { Operator.CalcGDMonths(row); });
}

std::optional<TGDFault> ValidateGD(const DataSet &Contract, bool IsNew, int Year, const TGDMonths &Months,
                                   bool Disabled)
{
    const DataField &nomer = Contract.fieldByName(QStringLiteral("Nomer"));
    if (nomer.isNull() || nomer.asInteger() == 0)
        return TGDFault{QStringLiteral("Задайте валиден номер на граждански договор."), QStringLiteral("Nomer"), {}};
    // An existing contract would find its own number here, so only a new one is checked. SaveGD
    // looks again, with the year of the signing date.
    if (IsNew && GDNomerExists(Contract.database(), nomer.asInteger(), Year))
        return TGDFault{GDNomerExistsText(nomer.asInteger()), QStringLiteral("Nomer"), {}};
    if (emptyDate(Contract, QStringLiteral("Data")))
        return TGDFault{QStringLiteral("Въведете дата на подписване на договора"), QStringLiteral("Data"), {}};
    if (emptyDate(Contract, QStringLiteral("DataKrai")))
        return TGDFault{QStringLiteral("Въведете дата на край на договора"), QStringLiteral("DataKrai"), {}};
    // The month rows are laid out only for a period that ends after it starts.
    if (Contract.fieldByName(QStringLiteral("Data")).asDate()
        >= Contract.fieldByName(QStringLiteral("DataKrai")).asDate())
        return TGDFault{QStringLiteral("Не може краят на договора да е преди началото."), QStringLiteral("DataKrai"),
                        {}};
    if (Contract.fieldByName(QStringLiteral("Miasto")).asString().isEmpty())
        return TGDFault{QStringLiteral("Въведете място на подписване на договора"), QStringLiteral("Miasto"), {}};
    const Currency percent = Contract.fieldByName(QStringLiteral("Proc_Priznati")).asCurrency();
    if (percent < Currency())
        return TGDFault{QStringLiteral("Въведете процент нормативно признати разходи"),
                        QStringLiteral("Proc_Priznati"), {}};
    const int godina = Contract.fieldByName(QStringLiteral("Data")).asDate().year();
    // The signing date is known to be filled by now, so its year can be used. Field stays empty
    // because the month fault tells the place.
    if (const auto month = Months.Validate(percent, Disabled, godina))
        return TGDFault{month->Message, QString(), month};
    if (Contract.fieldByName(QStringLiteral("Predmet")).asString().isEmpty())
        return TGDFault{QStringLiteral("Въведете предмет на договора"), QStringLiteral("Predmet"), {}};
    return std::nullopt;
}

bool SaveGD(DataSet &List, const TGDMonths &Months, int OldGodina, int OldNomer)
{
    const FolderDb &db = List.database();
    // The key's year comes from the signing date: moving Data from December 2023 to January 2024
    // makes a new key even when the number stays.
    const int godina = List.fieldByName(QStringLiteral("Data")).asDate().year();
    const int nomer = List.fieldByName(QStringLiteral("Nomer")).asInteger();
    const bool inserting = List.state() == TDataSetState::Insert;
    if (inserting) { // a new contract has no rows stored under another key
        OldGodina = godina;
        OldNomer = nomer;
    }
    // With an unchanged key the count would find the contract itself, so the duplicate check is
    // left out.
    const bool newKey = inserting || godina != OldGodina || nomer != OldNomer;
    if (newKey && GDNomerExists(db, nomer, godina)) {
        ShowWarning(GDNomerExistsText(nomer));
        return false;
    }
    List.fieldByName(QStringLiteral("SumaDogovor")).setAsCurrency(Months.TotalSuma());
    List.fieldByName(QStringLiteral("Obl_4ast")).setAsCurrency(Months.TotalObl4ast());
    try {
        RunInTransaction(db, [&] {
            // The months are written first, so a calculation registered for before the post runs
            // in the same transaction with them already stored.
            Months.Save(db, OldGodina, OldNomer, godina, nomer);
            List.post();
        });
    } catch (const EQdException &error) {
        ShowError(error.message());
        return false;
    }
    return true;
}

void DeleteGD(DataSet &List)
{
    const FolderDb &db = List.database();
    const QVariant godina = List.fieldByName(QStringLiteral("Godina")).value();
    const QVariant nomer = List.fieldByName(QStringLiteral("Nomer")).value();
    // The month rows go before their contract, found by the key copied above. Nothing is caught
    // here, so a failure reaches the caller.
    RunInTransaction(db, [&] {
        db.exec(QStringLiteral("delete from dolmGDMesec where DogID=? and Godina=?"), {nomer, godina});
        List.deleteRecord();
    });
}
