/*
 * Finds people in the payroll rows, opens the documents and the file card of one of them by EGN,
 * and prepares the description of a new document from a template. The two Open functions work on
 * the caller's DataSet, which they close and set up again on each call, so one DataSet can serve
 * person after person. The checks hand back a message for the clerk instead of throwing, and an
 * empty result lets the action go on. Nothing here posts a row: a started card and a template
 * description wait for other code to store them.
 */
#include "DocsRegister.h"

#include <algorithm>
#include <array>

#include <QFileInfo>

#include "DataSet.h"
#include "FolderDb.h"
#include "MonthKey.h"
#include "QdFiles.h"
#include "TUv62Info.h"

std::vector<TDocsPerson> ReadDocsPersons(const FolderDb &Db)
{
    // Distinct applies to the pair, so a person whose name is written in two ways gets two
    // entries, next to each other because EGN sorts first. In SQL a null Vid fails "<>1" too, so
    // such rows are left out.
    QSqlQuery rows = Db.exec(QStringLiteral("select distinct EGN, ime from dolmVedom "
                                            "where godina_mesec>? and Vid<>1 order by EGN, ime"),
                             {MonthKey(1990, 1)});
    std::vector<TDocsPerson> persons;
    while (rows.next())
        persons.push_back({rows.value(0).toString(), rows.value(1).toString()});
    return persons;
}

// The result is an index into Persons. Words may match in any order and in different fields: "ИВАН
// 75" finds a person whose name holds ИВАН and whose EGN holds 75. Current comes back as it was
// given, without a check against the size of Persons.
int FindDocsPerson(const std::vector<TDocsPerson> &Persons, const QString &Text, int Current)
{
    const QStringList words = Text.toUpper().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // all_of is true for an empty list, so without this a blank text would jump to the first
    // person.
    if (words.isEmpty())
        return Current;
    // The scan starts at 0 whatever Current is, so the same text finds the same person again, not
    // the next match.
    for (int i = 0; i < int(Persons.size()); ++i) {
        const QString name = Persons[i].Ime.toUpper();
        const bool all = std::all_of(words.begin(), words.end(), [&](const QString &word) {
            return name.contains(word) || Persons[i].EGN.contains(word);
        });
        if (all)
            return i;
    }
    return Current;
}

// Repeated and outer spaces yield no words: "  Молба  2024 " gives "молба" and "2024". A blank
// text gives an empty list, which OpenPersonDocs takes as no filter.
QStringList DocSearchWords(const QString &Text)
{
    return Text.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Each word must lie wholly within one field, but different words may be found in different
// fields. An empty list matches every document.
bool DocMatchesWords(const QStringList &Words, const QString &Title, const QString &EGN, const QString &SlujIme)
{
    // Qt's case-insensitive comparison folds letter case by the Unicode rules, Cyrillic included.
    return std::all_of(Words.begin(), Words.end(), [&](const QString &word) {
        return Title.contains(word, Qt::CaseInsensitive) || EGN.contains(word, Qt::CaseInsensitive)
               || SlujIme.contains(word, Qt::CaseInsensitive);
    });
}

void OpenPersonDocs(const FolderDb &Db, const QString &EGN, const QString &SearchText, DataSet &Docs)
{
    Docs.close();
    Docs.setDatabase(Db);
    // Documents of the same date are ordered by ID, the higher one first, which keeps their order
    // stable between openings.
    Docs.setLiveQuery(QStringLiteral("dolmDocs3"), QStringLiteral("EGN=?"), {EGN},
                      QStringLiteral("DocDate desc, ID desc"));
    const QStringList words = DocSearchWords(SearchText);
    // After an earlier search the DataSet may still carry that search's filter, so a blank text
    // has to remove it.
    if (words.isEmpty())
        Docs.clearFilter();
    else
        Docs.setFilter([words, fields = std::array<int, 3>{-1, -1, -1}](const DataSet &row) mutable {
            // The DataSet is not open yet when the filter is set, so the fields are looked up by
            // name at the first row tested; -1 marks that this is still to be done. Later rows use
            // the stored indexes. Each search installs a new filter, which starts again at -1.
            if (fields[0] < 0)
                fields = {row.fieldByName(QStringLiteral("Title")).index(),
                          row.fieldByName(QStringLiteral("EGN")).index(),
                          row.fieldByName(QStringLiteral("SlujIme")).index()};
            return DocMatchesWords(words, row.field(fields[0]).asString(), row.field(fields[1]).asString(),
                                   row.field(fields[2]).asString());
        });
    Docs.open();
}

void OpenDosieCard(const FolderDb &Db, const QString &EGN, DataSet &Card)
{
    Card.close();
    Card.setDatabase(Db);
    Card.setLiveQuery(QStringLiteral("dolmDosie"), QStringLiteral("EGN=?"), {EGN});
    Card.open();
    if (!Card.isEmpty())
        return;
    // Only the EGN is filled in. It is the value the condition above selects by, so the card, once
    // posted, is found at the next opening.
    Card.append();
    Card.fieldByName(QStringLiteral("EGN")).setValue(EGN);
}

// The list is built at the first call and lives until the program ends, so callers may keep the
// reference. The levels run from the lowest to the highest.
const QStringList &DosieObrazovaniq()
{
    static const QStringList levels{QStringLiteral("начално"),          QStringLiteral("основно"),
                                    QStringLiteral("средно"),           QStringLiteral("средно-специално"),
                                    QStringLiteral("полувисше"),        QStringLiteral("висше")};
    return levels;
}

// Only a truly empty text is replaced; one holding just spaces comes back unchanged.
QString IssuerOnEnter(const QString &Issuer)
{
    return Issuer.isEmpty() ? QStringLiteral("МВР - ") : Issuer;
}

// Text of spaces alone counts as missing. The first missing value is the one reported, together
// with the name of the control to focus, so with both missing the clerk is asked for the education
// first.
std::optional<TDocCheck> CheckCardForNewDoc(const QString &Obrazovanie, const QString &Specialnost)
{
    if (Obrazovanie.trimmed().isEmpty())
        return TDocCheck{QStringLiteral("Задайте ниво образование"), QLatin1String(DocsCardControl::Obrazovanie)};
    if (Specialnost.trimmed().isEmpty())
        return TDocCheck{QStringLiteral("Задайте специалност"), QLatin1String(DocsCardControl::Specialnost)};
    return std::nullopt;
}

// The number is tested before the type, so a notification failing on both gets only the message
// about the number.
QString Uv62ContractWarning(const TUv62Info &Uv)
{
    if (Uv.DogNomer.trimmed().isEmpty())
        return QStringLiteral("Не е зададен номер на договора в уведомлението");
    if (Uv.TipDoc != 0 && Uv.TipDoc != 1)
        return QStringLiteral("Избраното уведомление не се отнася за трудов договор");
    return QString();
}

const std::vector<TDocTemplateItem> &DocTemplateItems()
{
    // The values are matched to the fields of TDocTemplateItem by position. All five are QString,
    // so a changed field order would still compile and put texts in the wrong places.
    static const std::vector<TDocTemplateItem> items{
        {QStringLiteral("Молби"), QStringLiteral("За платен отпуск"), QStringLiteral("RTF_PLAT_OTP"),
         QStringLiteral("Молба за платен отпуск"), QStringLiteral("molPlat")},
        {QStringLiteral("Молби"), QStringLiteral("За неплатен отпуск"), QStringLiteral("RTF_NEPL_OTP"),
         QStringLiteral("Молба за неплатен отпуск"), QStringLiteral("molNePlat")},
        {QStringLiteral("Заповеди"), QStringLiteral("Заповед за платен отпуск"), QStringLiteral("RTF_ZAP_PL_OTP"),
         QStringLiteral("Заповед за платен отпуск"), QStringLiteral("zapPlat")},
        {QStringLiteral("Приложения на ФРЦ"), QStringLiteral("1 - Декларация за обезщетение за бременност и раждане"), QStringLiteral("RTF_FRC1"),
         QStringLiteral("Декларация за болн. раждане"), QStringLiteral("frcPr1_")},
        {QStringLiteral("Приложения на ФРЦ"), QStringLiteral("2 - Заявление-декларация за обезщетение при бременност и раждане от 135 до 410 дни"), QStringLiteral("RTF_FRC2"),
         QStringLiteral("Заявление-декл.за болн. раждане от 135 до 315 дни"), QStringLiteral("frcPr2_")},
        {QStringLiteral("Приложения на ФРЦ"), QStringLiteral("3 - Заявление-декларация за обезщетение за  отглеждане на малко дете (чл.53 КСО)"), QStringLiteral("RTF_FRC3"),
         QStringLiteral("Заявление-декл.за отглеждане на малко дете (чл.53)"), QStringLiteral("frcPr3_")},
        {QStringLiteral("Приложения на ФРЦ"), QStringLiteral("4 - Заявление-декларация за обезщетение за  отглеждане на малко дете (чл.54 КСО)"), QStringLiteral("RTF_FRC4"),
         QStringLiteral("Заявление-декл.за отглеждане на малко дете (чл.54)"), QStringLiteral("frcPr4_")},
        {QStringLiteral("Приложения на ФРЦ"), QStringLiteral("5 - Заявление-декларация за изплащане на парична помощ по чл. 11, ал. 3 от КСО"), QStringLiteral("RTF_FRC5"),
         QStringLiteral("Заявление-декл.за парична помощ по чл.11(3) КСО"), QStringLiteral("frcPr5_")},
        {QStringLiteral("Приложения на ФРЦ"), QStringLiteral("6 - Заявление-декларация за изплащане на парична помощ при смърт  "), QStringLiteral("RTF_FRC6"),
         QStringLiteral("Заявление-декл.за изплащане на парична помощ при смърт"), QStringLiteral("frcPr6_")},
        {QStringLiteral("Приложения на ФРЦ"), QStringLiteral("7 - Декларация за банковата сметка за обезщетения"), QStringLiteral("RTF_FRC7"),
         QStringLiteral("Декларация за банковата сметка за обезщетения"), QStringLiteral("frcPr7_")},
        {QStringLiteral("Приложения на ФРЦ"), QStringLiteral("8 - Придружително писмо"), QStringLiteral("RTF_FRC8"),
         QStringLiteral("Придружително писмо"), QStringLiteral("frcPr8_")},
        {QStringLiteral("Приложения на ФРЦ"), QStringLiteral("9 - Опис на документите"), QStringLiteral("RTF_FRC9"),
         QStringLiteral("Опис на документите"), QStringLiteral("frcPr9_")},
        {QStringLiteral("Приложения на ФРЦ"), QStringLiteral("11 - Заявление за изплащане на обезщетения след ликвидация"), QStringLiteral("RTF_FRC11"),
         QStringLiteral("Заявление за обезщетения след ликвидация"), QStringLiteral("frcPr11_")},
        {QStringLiteral("Приложения на ФРЦ"), QStringLiteral("12 - Декларация за промяна на обстоятелствата"), QStringLiteral("RTF_FRC12"),
         QStringLiteral("Декларация за промяна на обстоятелствата"), QStringLiteral("frcPr12_")},
        {QStringLiteral("Приложения на ФРЦ"), QStringLiteral("13 - Заявление-декларация за обезщетение при раждане по чл. 50, ал. 6 КСО"), QStringLiteral("RTF_FRC13"),
         QStringLiteral("Заявление-дек. за обезщ. при раждане по чл.50,ал.6 КСО"), QStringLiteral("frcPr13_")},
        {QStringLiteral("Приложения на ФРЦ"), QStringLiteral("14 - Заявление-декларация за обезщетение при раждане по чл. 50, ал. 7 КС"), QStringLiteral("RTF_FRC14"),
         QStringLiteral("Заявление-деклар. за обезщ. при раждане по чл.50,ал.7 КСО"), QStringLiteral("frcPr14_")},
    };
    return items;
}

TDolmDocAddInfo TemplateDocAddInfo(const FolderDb &Db, const TDocTemplateItem &Item, const QString &EGN,
                                   const QString &Ime, const QDate &Today)
{
    TDolmDocAddInfo info;
    info.Title = Item.Title;
    // The name is stored without folder and extension, since TDocumentStore adds ".rtf" itself
    // when it builds the path. For the prefix "molPlat", a file "molPlatabcd.rtf" is stored as
    // "molPlatabcd".
    info.Filename = QFileInfo(GetRandomFileName(Item.Prefix, QStringLiteral("rtf"), DocsFolder(Db))).completeBaseName();
    info.DocDate = Today;
    info.EGN = EGN;
    info.SlujIme = Ime;
    info.DocNomer = 0;
    info.DocType = 0;
    return info;
}
