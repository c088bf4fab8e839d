/*
 * Prepares the dolmDog2 row of a labour contract for editing, checks it and turns it into the
 * named values of the contract document. OpenTrDogRow comes first and leaves Dog2 in edit or
 * insert state; CheckTrDog then reads the values being edited, and TrDogValueList and TrDogAddInfo
 * combine them with the notification for the document. Nothing here posts Dog2, so storing the row
 * is left to the caller.
 */
#include "TrDogDetails.h"

#include <QLocale>

#include "DataSet.h"
#include "DataSetRoutines.h"
#include "DocNumbers.h"
#include "DocValueList.h"
#include "FolderDb.h"
#include "QdAmountWords.h"
#include "TDogOsnov.h"
#include "TUv62Info.h"

namespace {

// The file-card columns a new row copies.
const char *const CardFields[] = {"sluj_grad",     "sluj_adres",      "sluj_oblast",
                                  "sluj_PCode",    "sluj_LK_nomer",   "sluj_LK_data",
                                  "sluj_LK_izdatel", "sluj_obrazovanie", "sluj_specialnost"};

QString dateText(const QDate &Date)
{
    return Date.isValid() ? Date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Null is tested first, so a field not filled in is refused just like a zero.
bool aboveZero(const DataField &Field)
{
    return !Field.isNull() && Field.asFloat() > 0;
}

// "24110001" gives "2411-0001".
QString nkpdText(const QString &Code)
{
    // The position is limited to the text's length because QString::insert pads with spaces beyond
    // the end; a short code such as "24" gives "24-".
    QString text = Code;
    text.insert(qMin(4, int(text.size())), QLatin1Char('-'));
    return text;
}

} // namespace

QString TrDogWorkingTimeText(int Kind)
{
    switch (Kind) {
    case 1:
        return QStringLiteral("пълно");
    case 2:
        return QStringLiteral("непълно");
    default:
        return QString();
    }
}

void OpenTrDogRow(const FolderDb &Db, int Uv62ID, const QString &EGN, DataSet &Dog2)
{
    // Dog2 may still be open on another notification's row, so it is closed before the query
    // changes.
    Dog2.close();
    Dog2.setDatabase(Db);
    Dog2.setLiveQuery(QStringLiteral("dolmDog2"), QStringLiteral("Uv62_ID=?"), {Uv62ID});
    Dog2.open();
    // A stored row returns here, so neither the defaults nor the file card overwrite what was
    // entered before.
    if (!Dog2.isEmpty()) {
        Dog2.edit();
        return;
    }
    Dog2.append();
    // Ties the new row to its notification; the query above finds it by this column the next time.
    Dog2.fieldByName(QStringLiteral("Uv62_ID")).setValue(Uv62ID);
    Dog2.fieldByName(QStringLiteral("sluj_LK_izdatel")).setValue(QStringLiteral("МВР"));
    // Kind 1 is full working time. The defaults for hours, leave and notice are above zero and so
    // pass CheckTrDog, while the seniority percent and the starting date are not set here and
    // remain to be entered.
    Dog2.fieldByName(QStringLiteral("sluj_vid_rabotno_vreme")).setValue(1);
    Dog2.fieldByName(QStringLiteral("sluj_rabotno_vreme_chasa")).setValue(8);
    Dog2.fieldByName(QStringLiteral("sluj_god_plat_otp")).setValue(20);
    Dog2.fieldByName(QStringLiteral("srok_pred_sluj")).setValue(1);

    DataSet card(Db);
    card.setLiveQuery(QStringLiteral("dolmDosie"), QStringLiteral("EGN=?"), {EGN});
    card.open();
    // A person without a file card keeps the defaults alone.
    if (card.isEmpty())
        return;
    // Runs after the defaults, so the card's issuer of the identity card replaces the one set
    // above. The columns have the same names in both tables.
    for (const char *name : CardFields) {
        const QString field = QLatin1String(name);
        Dog2.fieldByName(field).setValue(card.fieldByName(field).value());
    }
}

// The checks stop at the first refusal. An empty control name means that none of the detail
// controls can cure it, because the fault lies in the notification itself.
std::optional<TDocCheck> CheckTrDog(int Uv62ID, const QString &DogNomer, const DataSet &Dog2)
{
    if (Uv62ID <= 0)
        return TDocCheck{QStringLiteral("Изберете уведомление!"), QString()};
    if (!aboveZero(Dog2.fieldByName(QStringLiteral("sluj_staz_procent"))))
        return TDocCheck{QStringLiteral("Задайте годишен процент за трудов стаж"),
                         QLatin1String(TrDogControl::StazProcent)};
    if (!aboveZero(Dog2.fieldByName(QStringLiteral("sluj_rabotno_vreme_chasa"))))
        return TDocCheck{QStringLiteral("Задайте работно време в часове"),
                         QLatin1String(TrDogControl::RabotnoVremeChasa)};
    if (!aboveZero(Dog2.fieldByName(QStringLiteral("sluj_god_plat_otp"))))
        return TDocCheck{QStringLiteral("Задайте брой дни полагаем платен отпуск"),
                         QLatin1String(TrDogControl::GodPlatOtp)};
    if (!aboveZero(Dog2.fieldByName(QStringLiteral("srok_pred_sluj"))))
        return TDocCheck{QStringLiteral("Задайте срок на предизвестие при прекратяване на договора в месеци"),
                         QLatin1String(TrDogControl::SrokPredSluj)};
    if (Dog2.fieldByName(QStringLiteral("sluj_na_rabota_ot")).isNull())
        return TDocCheck{QStringLiteral("Задайте дата на започване на работа!"),
                         QLatin1String(TrDogControl::NaRabotaOt)};
    bool isNumber = false;
    // Blanks around the number are allowed, but the rest must be a whole number within the range
    // of int: " 125 " passes, while "125/1" and an empty text are refused.
    DogNomer.trimmed().toInt(&isNumber);
    if (!isNumber)
        return TDocCheck{QStringLiteral("Номерът на договора в уведомлението трябва да е цяло число. "
                                        "Поправете го в уведомлението."),
                         QString()};
    return std::nullopt;
}

QString TrDogPersonName(const TUv62Info &Uv)
{
    QStringList parts;
    for (const QString &part : {Uv.FirstName, Uv.SurName, Uv.Family})
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    return parts.join(QLatin1Char(' '));
}

TDocValueList TrDogValueList(const FolderDb &Db, const TUv62Info &Uv, const DataSet &Dog2,
                             const TDocFirm &Firm)
{
    TDocValueList list;
    QStringList lines;
    DataSet notification(Db);
    notification.setLiveQuery(QStringLiteral("dolmUv62"), QStringLiteral("ID=?"), {Uv.ID});
    notification.open();
    // The notification's columns go in before those of Dog2; if its record is not found, the list
    // begins with Dog2's columns.
    if (!notification.isEmpty())
        DumpRecordToList(notification, lines);
    DumpRecordToList(Dog2, lines);
    list.AddLines(lines);

    list.Add(QStringLiteral("data"), dateText(Uv.DogDate));
    list.Add(QStringLiteral("grad"), Firm.Town.trimmed());
    list.Add(QStringLiteral("sluj_ime"), TrDogPersonName(Uv));
    list.Add(QStringLiteral("sluj_dluj"), Uv.ImeDluj);
    list.Add(QStringLiteral("firma"), Firm.Name.trimmed());
    list.Add(QStringLiteral("firma_grad"), Firm.Town.trimmed());
    AddFirmaRecordFields(Firm, list);
    list.Add(QStringLiteral("dog_osnovanie"), DogOsnovChlen(Uv.DogOsnov));
    list.Add(QStringLiteral("sluj_NKPD"), nkpdText(Uv.ID_NKPD));
    // Up to 15 significant digits with a decimal point and no trailing zeros: 1200.00 gives "1200"
    // and 1250.50 gives "1250.5".
    list.Add(QStringLiteral("sluj_vuznagr"), QString::number(Uv.DogVuznagr, 'g', 15));
    list.Add(QStringLiteral("sluj_vuznagr_s_dumi"), AmountToWords(QStringLiteral("лв."), Uv.DogVuznagr));
    const DataField &kind = Dog2.fieldByName(QStringLiteral("sluj_vid_rabotno_vreme"));
    // The name is already in the list from Dog2's columns, so the number is replaced by its
    // wording. A null kind counts as 0 and gives an empty text.
    list.SetValue(QStringLiteral("sluj_vid_rabotno_vreme"),
                  TrDogWorkingTimeText(kind.isNull() ? 0 : kind.asInteger()));
    const QString hours = QStringLiteral("sluj_rabotno_vreme_chasa");
    // Reads back the hours taken over from Dog2 and adds the unit, 8 becoming "8 часа"; the
    // columns must therefore be in the list by now.
    list.SetValue(hours, list.Value(hours) + QStringLiteral(" часа"));
    list.Add(QStringLiteral("sluj_dog_vreme"), DogOsnovSrok(Uv.DogOsnov));
    AddNapFields(Firm, list);
    return list;
}

TDolmDocAddInfo TrDogAddInfo(const TUv62Info &Uv)
{
    TDolmDocAddInfo info = NumberedDocAddInfo(QString(), QStringLiteral("trDog"), DocNumberOf(Uv.DogNomer),
                                              Uv.DogDate, Uv.EGN, TrDogPersonName(Uv), 1);
    // The title shows the contract number as written in the notification, while the description
    // above takes it through DocNumberOf.
    info.Title = QStringLiteral("Трудов договор № ") + Uv.DogNomer;
    return info;
}
