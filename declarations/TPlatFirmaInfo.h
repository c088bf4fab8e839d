#pragma once

#include <QString>

struct TFirmaInfo;

// The payer as the printed payment orders name it.
struct TPlatFirmaInfo
{
    QString Name;    // the firm's name and town
    QString Bulstat;
    QString NDR;     // the tax registration number

    bool operator==(const TPlatFirmaInfo &) const = default;
};

// The payer from the firm record and the firm's name and town of the data module:
// the name is "<name> - <town>" of the trimmed texts; a BULSTAT of 11 characters
// (trimmed) keeps its first 10, any other stays as stored.
TPlatFirmaInfo MakePlatFirmaInfo(const TFirmaInfo &Firma, const QString &FirmName, const QString &FirmTown);
