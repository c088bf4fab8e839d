/*
 * Reads a typed document number and fills the description of a numbered document from it.
 */
#include "DocNumbers.h"

int DocNumberOf(const QString &Text)
{
    // " 15 " gives 15, while "15a" and 2147483648 give 0, so a typed 0 looks the same as
    // unreadable text.
    bool ok = false;
    const int value = Text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

TDolmDocAddInfo NumberedDocAddInfo(const QString &Title, const QString &FilePrefix, int Nomer, const QDate &DocDate,
                                   const QString &EGN, const QString &SlujIme, quint8 DocType)
{
    TDolmDocAddInfo info;
    info.Title = Title + QString::number(Nomer);
    info.Filename = FilePrefix + QString::number(Nomer);
    info.DocDate = DocDate;
    info.EGN = EGN;
    info.SlujIme = SlujIme;
    info.DocNomer = Nomer;
    info.DocType = DocType;
    return info;
}
