#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

#include "HrDocuments.h"

// A document number typed as digits: its value, 0 when it is none or too large.
int DocNumberOf(const QString &Text);

// The description of a numbered document: Title and the file name's prefix each
// followed by the number.
TDolmDocAddInfo NumberedDocAddInfo(const QString &Title, const QString &FilePrefix, int Nomer, const QDate &DocDate,
                                   const QString &EGN, const QString &SlujIme, quint8 DocType);
