#pragma once

#include <vector>

#include <QDate>
#include <QString>
#include <QtGlobal>

#include "TFirmaInfo.h"

class FolderDb;
class TDocValueList;

// The description of a document to store.
struct TDolmDocAddInfo
{
    QString Title;
    QString Filename; // without extension
    QDate DocDate;
    QString EGN;
    QString SlujIme;  // the employee's name
    int DocNomer = 0;
    quint8 DocType = 0; // 0..3, see DocTypeTexts
};

// A kind of numbering: its number, the text shown and the code stored in the
// column DocType of dolmDocs3.
struct TDocTypeText
{
    int DocType;
    QString Shown;
    QString Stored;
};

// The four kinds, in the order of their numbers.
const std::vector<TDocTypeText> &DocTypeTexts();
// The stored code of a type; EQdException "Невалиден тип документ" for a type outside the table.
QString DocTypeCode(int DocType);

// Makes the templates of the documents (resources "RTF_TR_DOG" and the others, read
// through LoadTextResource) reachable; any number of calls.
void InitDocTemplates();

// The documents' folder: the data folder + "docs/", created when missing.
QString DocsFolder(const FolderDb &Db);
// The largest DocNomer among the documents of the type (0 when there is none).
int LastDocNomer(const FolderDb &Db, int DocType);
// Whether a document of the type already has the number.
bool DocNomerUsed(const FolderDb &Db, int Nomer, int DocType);

// The firm as the documents name it: the data module's name and town and the firm record.
struct TDocFirm
{
    QString Name;
    QString Town;
    TFirmaInfo Info;
};

// When the person has a file card: "sluj_adres", "sluj_grad", "sluj_oblast",
// "sluj_PCode", "sluj_LK_nomer", "sluj_LK_data" (dd.mm.yyyy), "sluj_LK_izdatel",
// "sluj_obrazovanie", "sluj_specialnost"; nothing otherwise.
void AddDosieFields(const FolderDb &Db, const QString &EGN, TDocValueList &List);
// "firma_adres", "firma_bulstat", "firma_MOL", "firma_MOL_Dluj", "firma_MOL_EGN" from the firm record.
void AddFirmaRecordFields(const TDocFirm &Firm, TDocValueList &List);
// "NAP_TD_TP" (NapOfficeKind of FRCPodrazdel) and "NAP_grad".
void AddNapFields(const TDocFirm &Firm, TDocValueList &List);
// The employee-and-firm list from the person's latest payroll row, the file card and
// the firm; EQdException when the payroll data are missing.
void AddSlujFirmaFields(const FolderDb &Db, const TDocFirm &Firm, const QString &EGN, TDocValueList &List);
// A file name of the documents: Latin letters, digits and "_", at most 20; else
// EQdException with a Bulgarian text.
void CheckDocFileName(const QString &Filename);
