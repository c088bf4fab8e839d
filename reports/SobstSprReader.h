#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "Currency.h"
#include "FolderDb.h"
#include "TSobstTotals.h"

class TDolmOperator;

// One obligation line of the month (dolmSobst): its number, title, payment-kind
// code, the employer's and the employee's rate in percent and the three amounts.
struct TSobstSprLine
{
    int Nomer = 0;
    QString Text;
    QString PayCode;
    Currency PerSobst;
    Currency PerSluz;
    Currency SumaSobst;
    Currency SumaSluz;
    Currency Suma;
};

// A pass of the report: its title (empty without Split), the lines that are not
// benefit lines and the totals of its build.
struct TSobstSprSection
{
    QString Title;
    QList<TSobstSprLine> Lines;
    TSobstTotals Totals{};
};

// The choices of the report of sums by payment type. Options are the bits of
// TSobstScope::parts; Otdel 0 means all departments; a null CapDate is none.
struct TSobstSprParams
{
    int Godina = 0;
    int Mesec = 0;
    bool Split = false;
    QDate CapDate;
    int Options = 0;
    int Otdel = 0;
};

// The sections and the benefit lines of the report.
struct TSobstSprData
{
    QList<TSobstSprSection> Sections;
    QList<TSobstSprLine> Benefits;
};

// Builds the month's obligations and reads them: with Split one pass for the owners
// (" ЗА САМООСИГУРЯВАЩИ СЕ") and one for the employees (" ЗА ТРУДОВИ ДОГОВОРИ"), then
// one build of both for the benefit lines; without Split one pass of both, which
// gives the benefit lines too. Every value bound.
TSobstSprData ReadSobstSpr(TDolmOperator &Engine, const FolderDb &Db, const TSobstSprParams &Params);

// The month's obligation lines in table order: the benefit lines (IsObez set) or
// the others.
QList<TSobstSprLine> ReadSobstLines(const FolderDb &Db, int Godina, int Mesec, bool Benefits);
