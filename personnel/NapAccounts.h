#pragma once

#include <array>

#include <QList>
#include <QString>
#include <QStringList>

class FolderDb;
struct TParagraph;

// The bank accounts of one territorial office of the revenue agency, into which the
// contributions are paid.
struct TSmetkiInfo
{
    // The office key, upper case, unique in the table.
    QString Town;
    // The bank keeping the accounts, its BIC and its branch (may be empty).
    QString Bank;
    QString BIC;
    QString Branch;
    // Social security, health insurance, the guaranteed-receivables fund,
    // supplementary pension insurance, and a fifth account no built-in line uses.
    std::array<QString, 5> IBAN;
};

// The accounts of the 33 offices, in their fixed order.
const QList<TSmetkiInfo> &NapAccountsTable();

// The entry whose office key equals the town (trimmed, ignoring letter case). A town
// not in the table raises EAssertionFailed "Градът <town> не е намерен".
TSmetkiInfo FindNapAccounts(const QString &Town);
// Clears the list and adds, in table order, the office key of every entry whose
// first account begins with "BG".
void ListNapTowns(QStringList &List);
// The account of the office that a built-in obligations line is paid into: the first
// account for "$ГВРС", "$УчПФ" and fund group 1, the fifth for group 2, the fourth for
// groups 3 and 4, the second for group 5 and the third for group 6. Empty for the
// other lines (income tax, advance tax): they are not written.
QString NapAccountOf(const TParagraph &Line, const TSmetkiInfo &Accounts);

// Writes the office's accounts into the payment orders' tables, all or nothing:
// - the recipients' bank: the dolmBanki row 1 when it is a recipients' bank
//   (Nareditel false), else a new row (BankovKod "x"), gets the office's bank name,
//   its branch (the office key when the branch is empty) and its BIC;
// - each built-in line with an account, in table order: the dolmParagraphs row of its
//   code (added from the line when missing) gets the line's receiver name, the
//   account and that bank. A code of several lines is written once per line.
// Then the information "Информацията за банките и сметките е сменена успешно". An
// error rolls back both tables and propagates.
void WriteNapAccounts(const FolderDb &Db, const QString &Town);
