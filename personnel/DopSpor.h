#pragma once

#include <optional>

#include <QDate>
#include <QString>

#include "DocCheck.h"
#include "HrDocuments.h"

class FolderDb;
class TDocValueList;

// An additional agreement to a labour contract as its dialog gathers it: the general
// data and the seven changed conditions, each ticked with its value.
struct TDopSporInput {
    QString Nomer;          // the agreement's number as typed
    QDate Date;             // the agreement's date
    QString TdNomer;        // the contract's number as typed
    QDate TdDate;           // the contract's date
    bool DljTicked = false; // 1: the new position and its occupation code ("%.4d%.4d")
    QString NKPD;
    QString DljName;
    bool VuznagrTicked = false; // 2: the new wage
    QString Vuznagr;
    bool ProcentTicked = false; // 3: the yearly service percentage
    QString Procent;
    bool ChasaTicked = false; // 4: the daily hours
    QString Chasa;
    bool SrokTicked = false; // 5: the contract's new end
    QDate Srok;
    bool PredizvTicked = false; // 6: the notice period in months
    QString Predizv;
    bool OtpuskTicked = false; // 7: the days of paid leave
    QString Otpusk;
};

// The object names of the agreement's controls a refused check focuses.
namespace DopSporControl {
inline constexpr const char *Nomer = "ed_spor_nomer";
inline constexpr const char *Date = "ed_spor_data";
inline constexpr const char *TdNomer = "ed_td_nomer";
inline constexpr const char *TdDate = "ed_td_data";
inline constexpr const char *Vuznagr = "ed_vuznagr";
inline constexpr const char *Procent = "ed_procent";
inline constexpr const char *Chasa = "ed_chasa";
inline constexpr const char *Srok = "ed_srok";
inline constexpr const char *Predizv = "ed_predizv";
inline constexpr const char *Otpusk = "ed_otpusk";
}

// The first refused check of "Създаване"; none when all pass.
std::optional<TDocCheck> CheckDopSpor(const FolderDb &Db, const TDopSporInput &In);

// The text of the changes: per ticked box the item number, ".", the sentence and "\n".
QString SporPromeni(const TDopSporInput &In);

// The position (dlujnost) of the person's row of the latest month; EQdException when
// the person has no payroll rows or no row in that month.
QString PayrollDlujnost(const FolderDb &Db, const QString &EGN, const QString &Name);

// The agreement's value list (the payroll check first: its exceptions stop it).
TDocValueList DopSporValueList(const FolderDb &Db, const TDocFirm &Firm, const QString &EGN,
                               const QString &Name, const TDopSporInput &In);
TDolmDocAddInfo DopSporAddInfo(const QString &EGN, const QString &Name, const TDopSporInput &In);
