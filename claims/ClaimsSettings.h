#pragma once

#include <QDate>
#include <QString>

#include "TIniFile.h"

// The employer's keys of [DataEmployer], [ADDRESS], [OTHER] (without "US") and
// [KASA], each as stored. Missing keys read as empty, "FLAG_P" as "0".
struct EmployerSettings {
    QString identifier; // "BUL/EGN/PNF": see StoredIdentifier
    QString name, phone;
    QString person1, person2, person3, personQuality;
    QString address, city, postalCode, municipality, region;
    QString mobile, email, personEgn, personFlag = QStringLiteral("0");
    QString cardNumber, cardDay, cardMonth, cardYear, cardIssuer;
    bool fund = false; // [KASA] "FLAG" "1"
};

// [PRINOS]: the person who brings the documents. "EGNFLAG" reads "0" when missing.
struct BearerSettings {
    QString name, midName, famName;
    QString egn, egnFlag = QStringLiteral("0");
    QString cardNumber, cardDay, cardMonth, cardYear, cardIssuer;
};

// [DATE]: the dates of the accompanying letter. "TYP" reads "0" and "MONTH_TO" "1"
// when missing.
struct DateSettings {
    QString type = QStringLiteral("0"); // "0" paid, "2" accrued, "1" not accrued
    QString monthTo = QStringLiteral("1"), yearTo;
    QString dayPay, monthPay, yearPay;
    QString dayFiled, monthFiled, yearFiled;
};

// The claims program's settings file "Data/iniConfig.ini" beside the program, in
// code page 1251 with CR LF lines, read afresh on every call. Section and key
// names are matched without regard to letter case; other keys, comments and the
// order of the file stay untouched by a write. A failed write raises EQdException.
class ClaimsSettings
{
public:
    explicit ClaimsSettings(const QString &programFolder);

    QString FileName() const { return m_ini.FileName(); }
    bool FileExists() const;
    TIniFile &ini() { return m_ini; }
    const TIniFile &ini() const { return m_ini; }

    // [DataEmployer] "BUL/EGN/PNF" as stored.
    QString EmployerIdentifier() const;
    // [KASA] "FLAG" is "1".
    bool IsFund() const;
    // [KASA] "FLAG" as stored, "0" when missing.
    QString FundFlag() const;
    EmployerSettings ReadEmployer() const;
    void WriteEmployer(const EmployerSettings &employer);

    BearerSettings ReadBearer() const;
    void WriteBearer(const BearerSettings &bearer);

    DateSettings ReadDates() const;
    void WriteDates(const DateSettings &dates);

    // [OTHER] "US": the medium's drive letter, "A" when missing.
    QString MediumLetter() const;
    void SetMediumLetter(const QString &letter);
    // [Nositel] <letter>: the folder that stands for the drive letter.
    QString MediumFolderOf(const QString &letter) const;
    void SetMediumFolder(const QString &letter, const QString &folder);
    // The folder of the chosen medium, or "" when the medium is not inserted (no
    // folder configured, or the folder does not exist).
    QString InsertedMediumFolder() const;

    // [LastExport] "Time".
    QString LastExportTime() const;
    void SetLastExportTime(const QString &stamp);

    // [Date Begin] "DАТЕ" (a Latin "D" and three Cyrillic letters): the first start.
    QString FirstStartDate() const;
    void WriteFirstStartDate(const QDate &date);

private:
    QString read(const char *section, const QString &key, const QString &def = QString()) const;
    void write(const char *section, const QString &key, const QString &value);

    TIniFile m_ini;
};
