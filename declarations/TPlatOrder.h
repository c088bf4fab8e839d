#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "Currency.h"

class FolderDb;

// One payment order of dolmPlatejni as the printed forms read it. Texts are as
// stored (null as empty), dates null when empty, Vid 0 when null.
struct TPlatOrder
{
    int ID = 0;
    QString Paragraph;
    QString Podat_Banka;
    QString Podat_Klon;
    QString Podat_Adres;
    QString Podat_BKod;
    QString Podat_Smetka;
    QString Podat_IBAN;
    QString Podat_EGN;
    bool Podat_IsLn4 = false;
    QString ZaduljLice;
    QString MiastoPodava;
    QDate DataPodava;
    QString Poluch_Ime;
    QString Poluch_Banka;
    QString Poluch_BKod;
    QString Poluch_Smetka;
    QString Poluch_BIN;
    QString Poluch_IBAN;
    Currency SUMA;
    QString Osnovanie;
    QString MoreInfo;
    QDate Per_BegDate;
    QDate Per_EndDate;
    int Vid = 0;
    QString NDoc;
};

// The orders of those IDs in the order given; an ID without a row is left out.
QList<TPlatOrder> ReadPlatOrders(const FolderDb &Db, const QList<int> &Ids);

// True when the order is printed as the budget payment order: its date of
// submission is set and before 3 June 2006; otherwise the IBAN payment order.
bool UsesBudgetOrder(const QDate &DataPodava);

// "### ### ### ##0.00": the amount in cents, groups of three digits parted by a
// blank, "." before the cents.
QString BudgetAmountText(const Currency &Suma);
// "###########0.00" led by "<" up to 22 characters.
QString IbanAmountText(const Currency &Suma);
// dd.mm.yyyy; empty for an empty date.
QString PlatDateText(const QDate &Date);
