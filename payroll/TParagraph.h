#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// One line of the built-in obligations table: the payment kind, the obligation code
// (a budget code, or "$ДОД", "$АВАНС", "$ГВРС", "$УчПФ"), the title, the rate code
// of the line and its selectors, the fund group that picks the bank account of the
// payment order, and the receiver's bank data.
struct TParagraph
{
    QString VidPl;
    QString Paragraph;
    QString Desc;
    quint32 RateCode = 0;
    // 0 born after 1959, 1 born before 1960, 2 either.
    quint8 Old = 0;
    // 0 employer, 1 employee, 2 both.
    quint8 Sluz = 0;
    // 1: the line covers labour category 1, 2, 3.
    quint8 Cat1 = 0;
    quint8 Cat2 = 0;
    quint8 Cat3 = 0;
    // 1 state social insurance, 2 teachers' pension fund, 3 universal pension fund,
    // 4 professional pension fund, 5 health insurance, 6 guaranteed-receivables fund,
    // 7 income tax, 8 advance tax.
    qint32 FundGroup = 0;
    qint32 BankaID = 0;
    QString Smetka;
    QString BIN;
    QString Poluch;
};

// The 41 lines of the obligations table, in their fixed order.
const QList<TParagraph> &ParagraphTable();

// The payment-kind code of the first line whose obligation code is Code; empty when
// no line has it.
QString ParagraphTitle(const QString &Code);
