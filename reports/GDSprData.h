#pragma once

#include <QList>
#include <QString>

#include "Currency.h"

#include "FolderDb.h"
#include "IDolmOperator.h"

class TDolmOperator;
class TQdVariantHash;
class TRate;

// What the civil-contract documents read: the firm's database and engine and the
// firm's name and town as the data module holds them. The engine outlives the report.
struct TGDSprServices {
    FolderDb Db;
    TDolmOperator &Engine;
    TFirmCaptions Firm;
};

// Every column of the contract (Godina, Nomer) of dolmGD and then every column of its
// performer's dolmNom row the bag does not hold yet, under their column names. A
// contract that does not exist raises EQdException.
void PutGDContract(TQdVariantHash &Params, const FolderDb &Db, int Godina, int Nomer);
// "vuzlIme" (the firm's name, " - " and its town) and "vuzlAdres" (its address).
void PutGDClient(TQdVariantHash &Params, const TGDSprServices &Services);
// The firm variables of the engine (FirmaIme, FirmaBulstat, FirmaDanGrad, FirmaAdres…).
void PutGDFirmVars(TQdVariantHash &Params, const TGDSprServices &Services);
// The bag's amount of the name; 0 when it is missing or null.
double GDAmount(const TQdVariantHash &Params, const QString &Name);
// The amount in words with the currency "лв.".
QString GDAmountInWords(double Amount);
// Amount × Percent / 100 rounded half away from zero to cents, exactly.
Currency GDRecognisedExpenses(Currency Amount, Currency Percent);
// A contribution rate in percent as written in the tables: "12.8", "3", "0.125".
QString RatePercentText(const TRate &Rate);
// The names of the months (1 to 12, in the given order) in lower case: one alone,
// several separated by blanks with the last joined by " и ".
QString MonthListText(const QList<int> &Months);
