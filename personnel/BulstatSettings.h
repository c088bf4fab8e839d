#pragma once

#include <QString>

#include "TFirmaInfo.h"

class TDolmOperator;
class FolderDb;

// The firm settings as the dialog "Настройка на фирмата" edits them: its fields as
// typed, and the firm record read when it was opened, which keeps what the dialog
// does not show.
struct TBulstatValues
{
    QString FirmName;     // "Име на фирмата:" (dolmConfig row 15)
    QString FirmTown;     // "Град:" (dolmConfig row 16)
    QString Bulstat;      // "ИДЕНТ.НОМЕР/БУЛСТАТ/ЕГН:"
    QString Adres;        // "Адрес на фирмата:"
    QString PostCode;     // "Пощенски код:"
    QString FRCPodrazdel; // "ТД или офис на НАП (Град):"
    QString Telefon;      // "Телефон:"
    QString NKID2008;     // "Код на осн.икон. дейност по НКИД 2008:"
    QString PorN2010;     // "Пореден номер на икон. дейност 2010:"
    QString PorN2011;     // "Пореден номер на икон. дейност 2011:"
    QString MOL;
    QString MOL_EGN;
    QString MOL_Dluj;
    bool Budget = false;   // "Бюджетна организация"
    bool OsigKasa = false; // "Осигурителна каса"
    bool Koop = false;     // the cooperative flag ("dolm.ini" [Options] Koop)
    // The firm record as it was read at opening.
    TFirmaInfo Stored;
};

// The field a refused save puts the focus on.
enum class TBulstatField { None, Bulstat, PostCode, PorN2011, NKID2008 };

struct TBulstatSaveResult
{
    bool Saved = false;
    TBulstatField Focus = TBulstatField::None;
};

// The longest texts the dialog's fields take: the columns they are stored in.
struct TBulstatLengths
{
    int Bulstat = 13;
    int FirmText = 30; // name and town
    int Adres = 0;
    int PostCode = 4;
    int FRCPodrazdel = 0;
    int Telefon = 0;
    int NKID2008 = 4;
    int ConfigValue = 0; // the representative's fields
};
// The lengths from the table catalogue.
TBulstatLengths BulstatLengths();

// The cooperative flag may stay on only for a firm whose 2010 row is 55 or the
// cooperative union's row of 2010, or whose 2011 row is the union's row of 2011. The
// rows are the fields' texts; a text that is no number counts as 0.
bool KoopAllowed(const QString &PorN2010, const QString &PorN2011);

// The dialog's values on opening: the firm record of the engine (the rows as
// numbers, "0" when zero; the post code only when above 0), the firm's name and town
// as stored, the cooperative flag from the ini file, cleared when KoopAllowed says so.
TBulstatValues ReadBulstatValues(TDolmOperator &Op, const QString &IniFileName);

// "Запис": the checks and derivations in order. A stopping check shows its warning
// and ends the save with the field to focus, writing nothing; the identifier check
// and the two activity-row checks warn and go on. A row derived from the activity
// code is written back into Values and stays there even when a later check stops.
// Then the firm record (the one read at opening with the dialog's fields in it), its
// keys, the firm's name and town are stored in one transaction, and last the
// cooperative flag goes into the ini file and KoopMode. A failure of the database
// leaves everything as it was and reaches the caller.
TBulstatSaveResult SaveBulstatValues(TBulstatValues &Values, TDolmOperator &Op, const QString &IniFileName);
