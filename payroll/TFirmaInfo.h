#pragma once

#include <QString>
#include <QtGlobal>

// The firm record: kept in the firm row of dolmVedom (Nomer -1) and in eight keys of
// dolmConfig. Read and saved through TDolmOperator::GetFirmaInfo and SaveFirmaInfo.
struct TFirmaInfo
{
    QString Adres;        // firm row, column Adres
    QString Bulstat;      // firm row, column Ime
    bool Budget = false;  // key "budget" ("1" = true)
    bool OsigKasa = false; // key "osig_kasa" ("1" = true)
    QString NDR;          // not stored: always empty after reading
    QString DanGrad;      // the town of the tax office: firm row, column Familia
    QString FRCPodrazdel; // the branch of the social-security institute: column Naseleno
    qint32 PostCode = 0;  // firm row, column PostCode
    QString Telefon;      // firm row, column Oblast
    qint32 porN_2010 = 0; // key "porN_2010": the activity row of 2010
    qint32 porN_2011 = 0; // key "porN_2011": the activity row from 2011
    QString NKID2008;     // key "firma_NKID2008": at most 4 characters
    QString MOL;          // key "firma_MOL": the representative
    QString MOL_EGN;      // key "firma_MOL_EGN"
    QString MOL_Dluj;     // key "firma_MOL_dluj": the representative's position

    bool operator==(const TFirmaInfo &) const = default;
};
