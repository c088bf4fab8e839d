#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>

#include "DocCheck.h"
#include "HrDocuments.h"

class DataSet;
class FolderDb;
struct TUv62Info;

// The document register: its persons, their documents and file cards, and the
// template documents it makes.

struct TDocsPerson {
    QString EGN;
    QString Ime;
};

// The distinct EGN and name pairs of the payroll rows after 1.1.1990 that are not the
// owners' (Vid 1), by EGN and name.
std::vector<TDocsPerson> ReadDocsPersons(const FolderDb &Db);

// The first person (from the first) for whom each word of Text (split at spaces,
// upper-cased) occurs in the upper-cased name or in the EGN; Current when none does
// or the text holds no word.
int FindDocsPerson(const std::vector<TDocsPerson> &Persons, const QString &Text, int Current);

// The words of the documents' search field: split at spaces, lower-cased.
QStringList DocSearchWords(const QString &Text);
// Whether every word occurs, as plain text, in the lower-cased title, EGN or name.
bool DocMatchesWords(const QStringList &Words, const QString &Title, const QString &EGN,
                     const QString &SlujIme);

// Opens Docs on the documents of the person, newest DocDate first, showing only those
// that match the words of the search text.
void OpenPersonDocs(const FolderDb &Db, const QString &EGN, const QString &SearchText, DataSet &Docs);

namespace DocsCardControl {
inline constexpr const char *Obrazovanie = "cb_obrazovanie";
inline constexpr const char *Specialnost = "ed_specialnost";
}

// Opens Card on the person's file card; without one a new card holding the EGN is
// started (in insert), stored when the card is posted.
void OpenDosieCard(const FolderDb &Db, const QString &EGN, DataSet &Card);
// The education levels the card offers.
const QStringList &DosieObrazovaniq();
// The identity card's issuer when the clerk enters its field: "МВР - " for an empty one.
QString IssuerOnEnter(const QString &Issuer);
// The card's check before "Нов документ..." opens its menu.
std::optional<TDocCheck> CheckCardForNewDoc(const QString &Obrazovanie, const QString &Specialnost);

// The warning for a notification chosen for a labour contract; empty when its contract
// details may open (a number and type 0 or 1).
QString Uv62ContractWarning(const TUv62Info &Uv);

// A template document of "Нов документ...".
struct TDocTemplateItem {
    QString Group;    // "Молби", "Заповеди" or "Приложения на ФРЦ"
    QString Item;     // the menu text
    QString Template; // the resource
    QString Title;    // the stored title
    QString Prefix;   // the file name's prefix
};
const std::vector<TDocTemplateItem> &DocTemplateItems();

// The description of a new template document: the prefix and four random letters
// free in "docs" (created when missing), dated Today, unnumbered.
TDolmDocAddInfo TemplateDocAddInfo(const FolderDb &Db, const TDocTemplateItem &Item, const QString &EGN,
                                   const QString &Ime, const QDate &Today);
