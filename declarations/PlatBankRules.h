#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "FolderDb.h"

class DataSet;

// The banks and recipients of the payment orders: the "x" of the payer's bank row,
// the checks of their dialogs and what the dialogs list. No widgets.

// The payer's bank row keeps "x" for an empty Ime, Klon, BankovKod, rez1, IBAN and
// BIC; whoever reads the row treats "x" as empty.
const QStringList &PayerXFields();
// The text itself, or empty for "x".
QString WithoutX(const QString &Text);
// Turns every "x" of the payer fields of the current record into an empty text
// (the record is put into edit by the fields' setters when anything changes).
void ShowPayerWithoutX(DataSet &Bank);
// Stores "x" for every empty payer field of the current record.
void StorePayerX(DataSet &Bank);

// A bank's full name: Ime, then " - " and Klon when the trimmed branch is not empty.
QString BankFullName(const QString &Ime, const QString &Klon);

// The first bank row flagged Nareditel (the firm's own paying account); 0 when none.
int PayerBankId(const FolderDb &Db);

// What the payer dialog "Наредител" was given.
struct TPodatelInput {
    QString Ime, Klon, Adres, DateText, Place, BIC, IBAN;
};

// The box of the payer dialog a refusal points at.
enum class TPodatelField { None, Klon, Adres, BIC, IBAN, Date, Place };

// A refusal of the payer dialog: the box and the warning; none when accepted.
struct TPodatelRefusal {
    TPodatelField Field = TPodatelField::None;
    QString Message;
};

// The submission date of the payer dialog's text "dd.mm.yyyy": a null date for a
// blank text; false when the text is neither blank nor a date.
bool ParseSubmissionDate(const QString &Text, QDate &Date);
// The date from which the BIC and the IBAN of the orders are checked (3 June 2006).
QDate IbanCheckStart();
// The payer dialog's checks in their order. The bank's BIC and IBAN are checked for a
// blank or unreadable date as well as from 3 June 2006 on; the IBAN check warns on
// its own about a wrong character.
TPodatelRefusal CheckPodatel(const TPodatelInput &Input);

// The box of the bank editor "Банка" a refusal points at.
enum class TBankaField { None, Ime, Klon, BIC };
struct TBankaRefusal {
    TBankaField Field = TBankaField::None;
    QString Message;
};
// The bank editor's checks: a name, a branch and a BIC.
TBankaRefusal CheckBanka(const QString &Ime, const QString &Klon, const QString &BIC);

// The bank chooser's rule: only a bank with a valid BIC can be chosen. Returns the
// warning, empty when the bank can be chosen.
QString CheckChosenBank(const QString &BIC);
// True when a recipient points at the bank.
bool BankInUse(const FolderDb &Db, int BankId);

// A recipient of the recipients dialog "Получател", with its bank's full name (empty
// when its BankaID names no bank).
struct TRecipientRow {
    QString Paragraph;
    QString PayCode;
    QString IBAN;
    QString Bank;
};
// Every recipient in code order, those without a bank row too.
QList<TRecipientRow> ReadRecipients(const FolderDb &Db);
// A code as the recipients grid shows it: without a leading "$".
QString ParagraphWithoutDollar(const QString &Code);

// The recipient editor's check: a bank that exists, and a valid IBAN when one is
// given. Returns the warning, empty when the row may be saved; IbanRefused tells
// where the focus goes.
QString CheckRecipient(const FolderDb &Db, int BankaID, const QString &IBAN, bool &IbanRefused);
// The distinct IBANs of the other recipients, in order, for the editor's list.
QStringList OtherRecipientIbans(const FolderDb &Db, const QString &Code);

// The paragraph choice "Изберете параграфи": a code as its lists show it (a leading
// "$" turned into a blank) and the code an item stands for (a leading blank turned
// back into "$").
QString ParagraphListItem(const QString &Code);
QString ParagraphOfListItem(const QString &Item);
// Every code of dolmParagraphs as a list item, in code order.
QStringList ParagraphListItems(const FolderDb &Db);

// The bank code an order takes from a bank row: its BIC unless that is "x", else its
// older bank code (empty for "x").
QString BankCodeOf(const QString &BankovKod, const QString &BIC);
