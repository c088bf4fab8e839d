/*
 * Supplies what the personnel documents need: numbering kinds, their folder, a check of file names
 * and the named values that fill a document. AddSlujFirmaFields is the main path: it finds the
 * person's latest payroll month, reads that row, then adds the file card, the firm and the revenue
 * office through the smaller Add functions. The numbering queries go through DocTypeCode, so a
 * type outside the table throws before any SQL runs.
 */
#include "HrDocuments.h"

#include <mutex>

#include <QDir>

#include "DataSet.h"
#include "DocValueList.h"
#include "EQdException.h"
#include "FolderDb.h"
#include "MonthKey.h"
#include "NapOffice.h"

namespace {

// The limit covers the bare name: CheckDocFileName refuses a dot, so an extension cannot be part
// of it.
const int MaxDocFileName = 20;

QString DateText(const QDate &Date)
{
    return Date.isValid() ? Date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

} // namespace

void InitDocTemplates()
{
    // Q_INIT_RESOURCE must not be used inside a namespace, so this function has to stay at global
    // scope. The once flag makes repeated and concurrent calls run it a single time.
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(doc_templates); });
}

const std::vector<TDocTypeText> &DocTypeTexts()
{
    static const std::vector<TDocTypeText> texts{
        {0, QStringLiteral("без номерация"), QString()},
        {1, QStringLiteral("трудов договор"), QStringLiteral("TRDOG")},
        {2, QStringLiteral("допълн. споразумение"), QStringLiteral("DOPSP")},
        {3, QStringLiteral("прекратяване"), QStringLiteral("PREKR")},
    };
    return texts;
}

QString DocTypeCode(int DocType)
{
    for (const TDocTypeText &text : DocTypeTexts()) {
        if (text.DocType == DocType)
            return text.Stored;
    }
    throw EQdException(QStringLiteral("Невалиден тип документ"));
}

QString DocsFolder(const FolderDb &Db)
{
    // No separator is added here, so the path is right only when Db.folder() ends with a slash.
    // mkpath also succeeds when the folder already exists.
    const QString folder = Db.folder() + QStringLiteral("docs/");
    if (!QDir().mkpath(folder))
        throw EQdException(QStringLiteral("Папката %1 не може да бъде създадена.").arg(QDir::toNativeSeparators(folder)));
    return folder;
}

int LastDocNomer(const FolderDb &Db, int DocType)
{
    // Type 0 stores an empty code, which the table may hold as null.
    return Db.scalar(QStringLiteral("select max(DocNomer) from dolmDocs3 where ifnull(DocType, '') = ifnull(?, '')"),
                     {DocTypeCode(DocType)})
        .toInt();
}

bool DocNomerUsed(const FolderDb &Db, int Nomer, int DocType)
{
    return Db.scalar(QStringLiteral("select count(*) from dolmDocs3 where DocNomer = ? and ifnull(DocType, '') = ifnull(?, '')"),
                     {Nomer, DocTypeCode(DocType)})
               .toInt()
        > 0;
}

void AddDosieFields(const FolderDb &Db, const QString &EGN, TDocValueList &List)
{
    DataSet card(Db);
    card.setSql(QStringLiteral("select * from dolmDosie where EGN = ?"), {EGN});
    card.open();
    // A missing card is no error: the list simply gets none of the card's values.
    if (card.isEmpty())
        return;
    for (const char *name : {"sluj_adres", "sluj_grad", "sluj_oblast", "sluj_PCode", "sluj_LK_nomer"})
        List.Add(QLatin1String(name), card.fieldByName(QLatin1String(name)).asString());
    // A card without the identity card's date leaves the date empty, not the zero date.
    const DataField &issued = card.fieldByName(QStringLiteral("sluj_LK_data"));
    List.Add(QStringLiteral("sluj_LK_data"), issued.isNull() ? QString() : DateText(issued.asDate()));
    for (const char *name : {"sluj_LK_izdatel", "sluj_obrazovanie", "sluj_specialnost"})
        List.Add(QLatin1String(name), card.fieldByName(QLatin1String(name)).asString());
}

void AddFirmaRecordFields(const TDocFirm &Firm, TDocValueList &List)
{
    List.Add(QStringLiteral("firma_adres"), Firm.Info.Adres);
    List.Add(QStringLiteral("firma_bulstat"), Firm.Info.Bulstat);
    List.Add(QStringLiteral("firma_MOL"), Firm.Info.MOL);
    List.Add(QStringLiteral("firma_MOL_Dluj"), Firm.Info.MOL_Dluj);
    List.Add(QStringLiteral("firma_MOL_EGN"), Firm.Info.MOL_EGN);
}

void AddNapFields(const TDocFirm &Firm, TDocValueList &List)
{
    List.Add(QStringLiteral("NAP_TD_TP"), NapOfficeKind(Firm.Info.FRCPodrazdel));
    List.Add(QStringLiteral("NAP_grad"), Firm.Info.FRCPodrazdel);
}

void AddSlujFirmaFields(const FolderDb &Db, const TDocFirm &Firm, const QString &EGN, TDocValueList &List)
{
    // An aggregate returns a row even when nothing matches, so an unknown EGN shows up as a null
    // month, not as an empty result.
    const QVariant month = Db.scalar(QStringLiteral("select max(godina_mesec) from dolmVedom where EGN = ?"), {EGN});
    if (month.isNull() || month.toString().isEmpty())
        throw EQdException(QStringLiteral("Липсва информация за служител с ЕГН: ") + EGN);
    DataSet row(Db);
    // A person may have several rows in the month; ordering by nomer makes the one with the lowest
    // number supply the name and the position.
    row.setSql(QStringLiteral("select ime, EGN, dlujnost from dolmVedom where godina_mesec = ? and EGN = ? "
                              "order by nomer"),
               {MonthKey(QDate::fromString(month.toString(), Qt::ISODate)), EGN});
    row.open();
    if (row.isEmpty())
        throw EQdException(QStringLiteral("(2) Липсва информация за служител с ЕГН: ") + EGN);

    // Both checks for payroll data come before the first Add, so when they throw, List is as the
    // caller passed it.
    AddDosieFields(Db, EGN, List);
    List.Add(QStringLiteral("grad"), Firm.Town.trimmed());
    List.Add(QStringLiteral("sluj_ime"), row.fieldByName(QStringLiteral("ime")).asString());
    List.Add(QStringLiteral("egn"), row.fieldByName(QStringLiteral("EGN")).asString());
    List.Add(QStringLiteral("sluj_dluj"), row.fieldByName(QStringLiteral("dlujnost")).asString());
    List.Add(QStringLiteral("firma"), Firm.Name.trimmed());
    List.Add(QStringLiteral("firma_grad"), Firm.Town.trimmed());
    AddFirmaRecordFields(Firm, List);
    AddNapFields(Firm, List);
}

void CheckDocFileName(const QString &Filename)
{
    // The loop can only turn valid to false, so a good character never makes up for an empty or
    // overlong name. A name of 20 characters passes, one of 21 fails.
    bool valid = !Filename.isEmpty() && Filename.size() <= MaxDocFileName;
    for (const QChar c : Filename) {
        const char16_t u = c.unicode();
        // Comparing with ASCII ranges, not isLetter, keeps out Cyrillic letters that look Latin:
        // "TRDOG_12" passes, the same text with a Cyrillic О does not.
        if (!((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_'))
            valid = false;
    }
    if (!valid)
        throw EQdException(QStringLiteral("Невалидно име на файл на документ: \"%1\".\n"
                                          "Името може да съдържа само латински букви, цифри и \"_\" "
                                          "и да е най-много %2 знака.")
                               .arg(Filename)
                               .arg(MaxDocFileName));
}
