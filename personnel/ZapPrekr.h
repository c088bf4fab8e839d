#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QStringList>

#include "DocCheck.h"
#include "HrDocuments.h"

class FolderDb;
class TDocValueList;

// An order terminating employment as its dialog gathers it.
struct TZapPrekrInput {
    QString Nomer;      // as typed
    QDate Date;         // the order's date
    QString Osnovanie;  // the ground
    QDate LastDay;      // the last day of employment
    QStringList Obezs;  // the compensations' rows, the first possibly blank
};

namespace ZapPrekrControl {
inline constexpr const char *Nomer = "ed_prekr_nomer";
inline constexpr const char *Date = "ed_prekr_data";
inline constexpr const char *LastDay = "ed_prekr_ot_data";
}

// The grounds and the compensations the dialog offers.
const QStringList &PrekrOsnovaniq();
const QStringList &PrekrObezshteniq();

// The ground as kept: the text before the first "/", trimmed.
QString PrekrOsnovanieText(const QString &Chosen);

// "obezs": per row from the first, "\n", its number, ". " and its text.
QString ObezsText(const QStringList &Rows);

std::optional<TDocCheck> CheckZapPrekr(const FolderDb &Db, const TZapPrekrInput &In);

// The order's value list; the exceptions of AddSlujFirmaFields stop it.
TDocValueList ZapPrekrValueList(const FolderDb &Db, const TDocFirm &Firm, const QString &EGN,
                                const TZapPrekrInput &In);
TDolmDocAddInfo ZapPrekrAddInfo(const QString &EGN, const QString &Name, const TZapPrekrInput &In);
