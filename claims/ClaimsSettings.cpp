/*
 * Maps the keys of the claims program's INI file to plain structs and single values, which stay
 * text apart from the fund flag. Values pass through read() and write(), which hand section and
 * key to the one TIniFile member. The structs have no link to the file: a change reaches it only
 * through the matching Write method. Nothing is validated here, so a reader must be ready for
 * whatever text the file holds.
 */
#include "ClaimsSettings.h"

#include <QDir>
#include <QFileInfo>

#include "ClaimsValidation.h"

namespace {

// Section names are plain ASCII because read() and write() convert them with fromLatin1(). The key
// NAME occurs in both DataEmployer and PRINOS, so only the section tells the employer's name from
// the bearer's.
const char *const s_employer = "DataEmployer";
const char *const s_address = "ADDRESS";
const char *const s_other = "OTHER";
const char *const s_fund = "KASA";
const char *const s_bearer = "PRINOS";
const char *const s_dates = "DATE";
const char *const s_medium = "Nositel";
const char *const s_lastExport = "LastExport";
const char *const s_dateBegin = "Date Begin";

// "D" in Latin, then Cyrillic "А", "Т", "Е".
const QString s_firstStartKey = QStringLiteral("D\u0410\u0422\u0415");

} // namespace

// The encoding has to match the file's code page, or Cyrillic values and the Cyrillic letters of
// the first-start key would be misread.
ClaimsSettings::ClaimsSettings(const QString &programFolder)
    : m_ini(QDir(programFolder).filePath(QStringLiteral("Data/iniConfig.ini")),
            TIniFile::Encoding::Cp1251)
{
}

bool ClaimsSettings::FileExists() const
{
    return QFileInfo::exists(m_ini.FileName());
}

// The key is a QString rather than a char pointer because the first-start key has Cyrillic
// letters, which fromLatin1() would garble.
QString ClaimsSettings::read(const char *section, const QString &key, const QString &def) const
{
    return m_ini.ReadString(QString::fromLatin1(section), key, def);
}

void ClaimsSettings::write(const char *section, const QString &key, const QString &value)
{
    m_ini.WriteString(QString::fromLatin1(section), key, value);
}

QString ClaimsSettings::EmployerIdentifier() const
{
    return read(s_employer, QStringLiteral("BUL/EGN/PNF"));
}

// Only the exact text "1" means a fund; "0", an empty value or "01" gives false.
bool ClaimsSettings::IsFund() const
{
    return FundFlag() == u'1';
}

QString ClaimsSettings::FundFlag() const
{
    return read(s_fund, QStringLiteral("FLAG"), QStringLiteral("0"));
}

// Fills the struct from four sections with one read per key. When the keys are missing, the result
// equals a default-constructed EmployerSettings.
EmployerSettings ClaimsSettings::ReadEmployer() const
{
    EmployerSettings e;
    e.identifier = EmployerIdentifier();
    e.name = read(s_employer, QStringLiteral("NAME"));
    e.phone = read(s_employer, QStringLiteral("PHONE"));
    e.person1 = read(s_employer, QStringLiteral("NAMEPERSON1"));
    e.person2 = read(s_employer, QStringLiteral("NAMEPERSON2"));
    e.person3 = read(s_employer, QStringLiteral("NAMEPERSON3"));
    e.personQuality = read(s_employer, QStringLiteral("PERSONQ"));
    e.address = read(s_address, QStringLiteral("ADDR"));
    e.city = read(s_address, QStringLiteral("CITY"));
    e.postalCode = read(s_address, QStringLiteral("PK"));
    e.municipality = read(s_address, QStringLiteral("OBS"));
    e.region = read(s_address, QStringLiteral("OBL"));
    e.mobile = read(s_other, QStringLiteral("GSM"));
    e.email = read(s_other, QStringLiteral("EMAIL"));
    e.personEgn = read(s_other, QStringLiteral("EGN_P"));
    e.personFlag = read(s_other, QStringLiteral("FLAG_P"), QStringLiteral("0"));
    e.cardNumber = read(s_other, QStringLiteral("LK_P"));
    e.cardDay = read(s_other, QStringLiteral("D_P"));
    e.cardMonth = read(s_other, QStringLiteral("M_P"));
    e.cardYear = read(s_other, QStringLiteral("Y_P"));
    e.cardIssuer = read(s_other, QStringLiteral("FROM_P"));
    e.fund = IsFund();
    return e;
}

// Writes key by key, so when one write throws, the keys before it are already stored. The "US" key
// of the same OTHER section belongs to SetMediumLetter() and is left alone.
void ClaimsSettings::WriteEmployer(const EmployerSettings &e)
{
    write(s_employer, QStringLiteral("BUL/EGN/PNF"), e.identifier);
    write(s_employer, QStringLiteral("NAME"), e.name);
    write(s_employer, QStringLiteral("PHONE"), e.phone);
    write(s_employer, QStringLiteral("NAMEPERSON1"), e.person1);
    write(s_employer, QStringLiteral("NAMEPERSON2"), e.person2);
    write(s_employer, QStringLiteral("NAMEPERSON3"), e.person3);
    write(s_employer, QStringLiteral("PERSONQ"), e.personQuality);
    write(s_address, QStringLiteral("ADDR"), e.address);
    write(s_address, QStringLiteral("CITY"), e.city);
    write(s_address, QStringLiteral("PK"), e.postalCode);
    write(s_address, QStringLiteral("OBS"), e.municipality);
    write(s_address, QStringLiteral("OBL"), e.region);
    write(s_other, QStringLiteral("GSM"), e.mobile);
    write(s_other, QStringLiteral("EMAIL"), e.email);
    write(s_other, QStringLiteral("EGN_P"), e.personEgn);
    write(s_other, QStringLiteral("FLAG_P"), e.personFlag);
    write(s_other, QStringLiteral("LK_P"), e.cardNumber);
    write(s_other, QStringLiteral("D_P"), e.cardDay);
    write(s_other, QStringLiteral("M_P"), e.cardMonth);
    write(s_other, QStringLiteral("Y_P"), e.cardYear);
    write(s_other, QStringLiteral("FROM_P"), e.cardIssuer);
    // The flag is stored afresh as "1" or "0": a "2" in the file reads as no fund and becomes "0"
    // when the struct is written back.
    write(s_fund, QStringLiteral("FLAG"), e.fund ? QStringLiteral("1") : QStringLiteral("0"));
}

BearerSettings ClaimsSettings::ReadBearer() const
{
    BearerSettings b;
    b.name = read(s_bearer, QStringLiteral("NAME"));
    b.midName = read(s_bearer, QStringLiteral("MIDNAME"));
    b.famName = read(s_bearer, QStringLiteral("FAMNAME"));
    b.egn = read(s_bearer, QStringLiteral("EGN"));
    b.egnFlag = read(s_bearer, QStringLiteral("EGNFLAG"), QStringLiteral("0"));
    b.cardNumber = read(s_bearer, QStringLiteral("LKN"));
    b.cardDay = read(s_bearer, QStringLiteral("IZD_D"));
    b.cardMonth = read(s_bearer, QStringLiteral("IZD_M"));
    b.cardYear = read(s_bearer, QStringLiteral("IZD_Y"));
    b.cardIssuer = read(s_bearer, QStringLiteral("IZD_FROM"));
    return b;
}

void ClaimsSettings::WriteBearer(const BearerSettings &b)
{
    write(s_bearer, QStringLiteral("NAME"), b.name);
    write(s_bearer, QStringLiteral("MIDNAME"), b.midName);
    write(s_bearer, QStringLiteral("FAMNAME"), b.famName);
    write(s_bearer, QStringLiteral("EGN"), b.egn);
    write(s_bearer, QStringLiteral("EGNFLAG"), b.egnFlag);
    write(s_bearer, QStringLiteral("LKN"), b.cardNumber);
    write(s_bearer, QStringLiteral("IZD_D"), b.cardDay);
    write(s_bearer, QStringLiteral("IZD_M"), b.cardMonth);
    write(s_bearer, QStringLiteral("IZD_Y"), b.cardYear);
    write(s_bearer, QStringLiteral("IZD_FROM"), b.cardIssuer);
}

DateSettings ClaimsSettings::ReadDates() const
{
    DateSettings d;
    // Only the type and the month have fallbacks, "0" and "1"; the year and the two full dates
    // come back empty when missing.
    d.type = read(s_dates, QStringLiteral("TYP"), QStringLiteral("0"));
    d.monthTo = read(s_dates, QStringLiteral("MONTH_TO"), QStringLiteral("1"));
    d.yearTo = read(s_dates, QStringLiteral("YEAR_TO"));
    d.dayPay = read(s_dates, QStringLiteral("DAY_PAY"));
    d.monthPay = read(s_dates, QStringLiteral("MONTH_PAY"));
    d.yearPay = read(s_dates, QStringLiteral("YEAR_PAY"));
    d.dayFiled = read(s_dates, QStringLiteral("DAY_NAP"));
    d.monthFiled = read(s_dates, QStringLiteral("MONTH_NAP"));
    d.yearFiled = read(s_dates, QStringLiteral("YEAR_NAP"));
    return d;
}

void ClaimsSettings::WriteDates(const DateSettings &d)
{
    write(s_dates, QStringLiteral("MONTH_TO"), d.monthTo);
    write(s_dates, QStringLiteral("YEAR_TO"), d.yearTo);
    write(s_dates, QStringLiteral("DAY_PAY"), d.dayPay);
    write(s_dates, QStringLiteral("MONTH_PAY"), d.monthPay);
    write(s_dates, QStringLiteral("YEAR_PAY"), d.yearPay);
    write(s_dates, QStringLiteral("DAY_NAP"), d.dayFiled);
    write(s_dates, QStringLiteral("MONTH_NAP"), d.monthFiled);
    write(s_dates, QStringLiteral("YEAR_NAP"), d.yearFiled);
    write(s_dates, QStringLiteral("TYP"), d.type);
}

QString ClaimsSettings::MediumLetter() const
{
    return read(s_other, QStringLiteral("US"), QStringLiteral("A"));
}

void ClaimsSettings::SetMediumLetter(const QString &letter)
{
    write(s_other, QStringLiteral("US"), letter);
}

// The letter itself is the key, so each drive letter keeps its own folder, and choosing another
// letter loses none of them.
QString ClaimsSettings::MediumFolderOf(const QString &letter) const
{
    return read(s_medium, letter);
}

void ClaimsSettings::SetMediumFolder(const QString &letter, const QString &folder)
{
    write(s_medium, letter, folder);
}

// Looks up in two steps: with "US" set to "E" and the Nositel key "E" set to "/mnt/card", the
// result is "/mnt/card" if that directory exists now. The disk is asked on each call, so a folder
// that has gone gives an empty text next time.
QString ClaimsSettings::InsertedMediumFolder() const
{
    const QString folder = MediumFolderOf(MediumLetter());
    // The empty test covers a letter with no folder set; isDir() is false for a missing path and
    // also for a plain file.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QString();
    return folder;
}

QString ClaimsSettings::LastExportTime() const
{
    return read(s_lastExport, QStringLiteral("Time"));
}

void ClaimsSettings::SetLastExportTime(const QString &stamp)
{
    write(s_lastExport, QStringLiteral("Time"), stamp);
}

QString ClaimsSettings::FirstStartDate() const
{
    return read(s_dateBegin, s_firstStartKey);
}

// Stores 5 March 2024 as "05/03/2024". An earlier date is overwritten without a look, so a caller
// that wants to keep the first one must test FirstStartDate() before.
void ClaimsSettings::WriteFirstStartDate(const QDate &date)
{
    write(s_dateBegin, s_firstStartKey, SlashDateText(date));
}
