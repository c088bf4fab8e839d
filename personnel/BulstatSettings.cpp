/*
 * Loads the firm's settings for editing and, on saving, checks them, fills in missing activity
 * rows and writes them back. ReadBulstatValues gathers them from the operator, the configuration
 * texts and the ini file into one TBulstatValues, which the caller edits and hands to
 * SaveBulstatValues. Rows stay texts there and are turned into numbers anew at each use, so a row
 * derived by one step is the one the next step checks. Stored must come from the read, since the
 * save starts from a copy of it.
 */
#include "BulstatSettings.h"

#include "ActivityRowMaps.h"
#include "ConfigTable.h"
#include "FirmNames.h"
#include "IdentifierChecks.h"
#include "InsurableThresholds.h"
#include "KoopMode.h"
#include "MessageSink.h"
#include "QdMessages.h"
#include "QdValues.h"
#include "TDolmOperator.h"
#include "TIniFile.h"
#include "TableCatalogue.h"
#include "Transaction.h"

namespace {

const QString s_options = QStringLiteral("Options");
const QString s_koop = QStringLiteral("Koop");

// Gives 0 when the catalogue has no such table or column; the column is looked up only in a table
// that was found.
int columnSize(const char *table, const char *field)
{
    const TTableDecl *decl = FindTableDecl(QString::fromLatin1(table));
    const TFieldDecl *column = decl ? decl->findField(QString::fromLatin1(field)) : nullptr;
    return column ? column->size : 0;
}

// A row field's number; 0 for a text that is no whole number.
int rowNumber(const QString &Text)
{
    int number = 0;
    return TextToWholeNumber(Text.trimmed(), number) ? number : 0;
}

QString rowText(int Row)
{
    return QString::number(Row);
}

// The activity code as the rows are looked up by: its first 4 characters.
QString activityCode(const TBulstatValues &Values)
{
    return Values.NKID2008.trimmed().left(4);
}

// Reads both rows from the current texts. During the 2010 check the 2011 row may still be 0,
// because it is derived later in the save.
TThresholdFirm thresholdFirm(const TBulstatValues &Values)
{
    return {rowNumber(Values.PorN2010), rowNumber(Values.PorN2011), Values.Budget};
}

// The warning of steps 5 and 9 when the row does not belong to the activity code.
void checkActivityRow(qint16 Year, const QString &Row, const TBulstatValues &Values)
{
    const QString code = activityCode(Values);
    if (ActivityRowMatchesNKID(Year, rowNumber(Row), code, thresholdFirm(Values)))
        return;
    ShowWarning(QStringLiteral("Поредният номер на икономическа дейност за ") + QString::number(Year)
                + QStringLiteral(" на фирмата не отговаря на НКИД ") + Values.NKID2008.trimmed()
                + QStringLiteral(" на фирмата\n\r\n\r") + QStringLiteral("Въведен е ") + Row.trimmed()
                + QStringLiteral(", а не ") + rowText(ActivityRowOfNKID(Year, code)));
}

// A row field of 0 (or none) takes the row of the activity code.
void deriveRow(qint16 Year, QString &Row, const TBulstatValues &Values)
{
    if (rowNumber(Row) == 0)
        Row = rowText(ActivityRowOfNKID(Year, activityCode(Values)));
}

bool validPostCode(const QString &Text, qint32 &PostCode)
{
    const QString code = Text.trimmed();
    // The length is tested first, so at(0) is never read from an empty text. The first digit has a
    // range of its own: "0999" is refused and "1000" passes. After the loop toInt sees four plain
    // digits and gives 1000 to 9999.
    if (code.size() != 4 || code.at(0) < QLatin1Char('1') || code.at(0) > QLatin1Char('9'))
        return false;
    for (QChar digit : code) {
        if (digit < QLatin1Char('0') || digit > QLatin1Char('9'))
            return false;
    }
    PostCode = code.toInt();
    return true;
}

// A number other than 0 written in decimal digits only.
bool validActivityCode(const QString &Code)
{
    if (Code.isEmpty())
        return false;
    bool nonZero = false;
    for (QChar digit : Code) {
        if (digit < QLatin1Char('0') || digit > QLatin1Char('9'))
            return false;
        // One digit other than 0 is enough: "0111" passes, "0000" does not.
        nonZero = nonZero || digit != QLatin1Char('0');
    }
    return nonZero;
}

// Shows the warning and builds the refused result in one go, so a check can return it directly.
// PostCode is written by validPostCode before this is reached only when the post code is good.
TBulstatSaveResult stop(const QString &Message, TBulstatField Focus, bool StandardDialog = false)
{
    if (StandardDialog)
        MessageDlg(Message, TMsgDlgType::mtWarning, {mbOK});
    else
        ShowWarning(Message);
    return {false, Focus};
}

} // namespace

TBulstatLengths BulstatLengths()
{
    TBulstatLengths lengths;
    // Bulstat, PostCode and NKID2008 keep the defaults of the struct; the other lengths are filled
    // here.
    lengths.FirmText = FirmTextLength;
    lengths.Adres = columnSize("dolmVedom", "Adres");
    lengths.FRCPodrazdel = columnSize("dolmVedom", "Naseleno");
    lengths.Telefon = columnSize("dolmVedom", "Oblast");
    lengths.ConfigValue = columnSize("dolmConfig", "Content");
    return lengths;
}

bool KoopAllowed(const QString &PorN2010, const QString &PorN2011)
{
    const int row2010 = rowNumber(PorN2010);
    // Either year alone is enough, so a firm may keep the flag through its 2011 row when its 2010
    // row does not allow it.
    return row2010 == 55 || row2010 == CoopUnionActivityRow(2010) || rowNumber(PorN2011) == CoopUnionActivityRow(2011);
}

TBulstatValues ReadBulstatValues(TDolmOperator &Op, const QString &IniFileName)
{
    TBulstatValues values;
    // The record is filled before anything else, because info refers to it and the fields below
    // are copied from it.
    Op.GetFirmaInfo(values.Stored);
    const TFirmaInfo &info = values.Stored;
    const QSqlDatabase db = Op.Db().database();
    values.FirmName = ReadFirmConfigText(db, FirmNameConfigId);
    values.FirmTown = ReadFirmConfigText(db, FirmTownConfigId);
    values.Bulstat = info.Bulstat;
    values.Adres = info.Adres;
    values.PostCode = info.PostCode > 0 ? QString::number(info.PostCode) : QString();
    values.FRCPodrazdel = info.FRCPodrazdel;
    values.Telefon = info.Telefon;
    values.NKID2008 = info.NKID2008.left(4);
    values.PorN2010 = rowText(info.porN_2010);
    values.PorN2011 = rowText(info.porN_2011);
    values.MOL = info.MOL;
    values.MOL_EGN = info.MOL_EGN;
    values.MOL_Dluj = info.MOL_Dluj;
    values.Budget = info.Budget;
    values.OsigKasa = info.OsigKasa;
    // A flag left in the ini file from earlier rows is dropped here, in the values only; the file
    // itself changes at the next save.
    values.Koop = TIniFile(IniFileName).ReadBool(s_options, s_koop, false)
                  && KoopAllowed(values.PorN2010, values.PorN2011);
    return values;
}

TBulstatSaveResult SaveBulstatValues(TBulstatValues &Values, TDolmOperator &Op, const QString &IniFileName)
{
    const QString bulstat = Values.Bulstat.trimmed();
    // 1, 2: the identifier.
    if (bulstat.isEmpty())
        return stop(QStringLiteral("Задайте булстат или ЕГН"), TBulstatField::Bulstat, true);
    // The whole text is tried as a Bulstat, but only its first ten characters as an EGN, which has
    // ten digits. Passing either test is enough to avoid the warning.
    if (!IsValidBulstat(bulstat) && !IsValidEGN(bulstat.left(10)))
        MessageDlg(QStringLiteral("Булстатът или ЕГН-то ") + bulstat + QStringLiteral(" най-вероятно са грешни"),
                   TMsgDlgType::mtWarning, {mbOK});
    // 3: four digits, the first not 0.
    qint32 postCode = 0;
    if (!validPostCode(Values.PostCode, postCode))
        return stop(QStringLiteral("Задайте валиден пощенски код"), TBulstatField::PostCode);
    // 4, 5: the row of 2010.
    deriveRow(2010, Values.PorN2010, Values);
    checkActivityRow(2010, Values.PorN2010, Values);
    // 6, 7: the budget rule and the activity code.
    if (Values.Budget && Values.PorN2011.trimmed() != QLatin1String("99"))
        return stop(QStringLiteral("Задайте пореден номер 99 за бюджетни организации"), TBulstatField::PorN2011);
    if (!validActivityCode(activityCode(Values)))
        return stop(QStringLiteral("Задайте номер на осн. икон дейност по НКИД!"), TBulstatField::NKID2008);
    // 8, 9: the row of 2011.
    deriveRow(2011, Values.PorN2011, Values);
    checkActivityRow(2011, Values.PorN2011, Values);

    // 10: the record read at opening with the dialog's fields; NDR is never stored.
    TFirmaInfo info = Values.Stored;
    info.NDR.clear();
    info.PostCode = postCode;
    info.Bulstat = bulstat;
    info.Adres = Values.Adres;
    info.porN_2010 = rowNumber(Values.PorN2010);
    info.porN_2011 = rowNumber(Values.PorN2011);
    info.FRCPodrazdel = Values.FRCPodrazdel;
    info.Telefon = Values.Telefon;
    info.NKID2008 = activityCode(Values);
    info.MOL = Values.MOL.trimmed();
    info.MOL_EGN = Values.MOL_EGN.trimmed();
    info.MOL_Dluj = Values.MOL_Dluj.trimmed();
    info.Budget = Values.Budget;
    info.OsigKasa = Values.OsigKasa;
    // 11: the cooperative flag, as the rows being stored allow it.
    const bool koop = Values.Koop && KoopAllowed(Values.PorN2010, Values.PorN2011);
    const FolderDb &db = Op.Db();
    // The ini file is written last inside the transaction: a failure there rolls the
    // database back, and nothing written can fail after it but the commit.
    RunInTransaction(db, [&] {
        Op.SaveFirmaInfo(info);
        // Blanks are trimmed before the cut, so leading ones do not use up the permitted length.
        WriteConfigValue(db, QStringLiteral("firma_free_name"), Values.FirmName.trimmed().left(FirmTextLength));
        WriteConfigValue(db, QStringLiteral("firma_free_town"), Values.FirmTown.trimmed().left(FirmTextLength));
        TIniFile(IniFileName).WriteBool(s_options, s_koop, koop);
    });
    // Reached only after the transaction has succeeded. An exception leaves the function earlier,
    // so Values.Koop and the cooperative mode keep their former state together with the database.
    Values.Koop = koop;
    SetKoopMode(koop);
    return {true, TBulstatField::None};
}
