#pragma once

#include <optional>

#include <QString>

#include "DocCheck.h"
#include "HrDocuments.h"

class DataSet;
class FolderDb;
class TDocValueList;
struct TUv62Info;

// The labour-contract details of an art. 62 notification: its dolmDog2 row, the
// checks of "Създаване" and the contract document's value list and description.

// The object names of the detail controls a refused check focuses.
namespace TrDogControl {
inline constexpr const char *StazProcent = "ed_staz_procent";
inline constexpr const char *RabotnoVremeChasa = "cb_rabotno_vreme_chasa";
inline constexpr const char *GodPlatOtp = "ed_god_plat_otp";
inline constexpr const char *SrokPredSluj = "ed_srok_pred_sluj";
inline constexpr const char *NaRabotaOt = "ed_na_rabota_ot";
}

// Working time: "пълно" for 1, "непълно" for 2, empty otherwise.
QString TrDogWorkingTimeText(int Kind);

// Opens Dog2 on the notification's row: put into edit when stored, else appended with
// the defaults of a new row and the file card of the person with that EGN copied in.
void OpenTrDogRow(const FolderDb &Db, int Uv62ID, const QString &EGN, DataSet &Dog2);

// The first refused check of "Създаване" over the notification, its contract number
// and the details being edited; none when all pass.
std::optional<TDocCheck> CheckTrDog(int Uv62ID, const QString &DogNomer, const DataSet &Dog2);

// The employee's first, middle and family name joined by single spaces.
QString TrDogPersonName(const TUv62Info &Uv);

// The value list of the contract: the notification's columns, then the details'
// columns, then the contract's own lines.
TDocValueList TrDogValueList(const FolderDb &Db, const TUv62Info &Uv, const DataSet &Dog2,
                             const TDocFirm &Firm);

// The stored description of the contract document; DogNomer must be an integer.
TDolmDocAddInfo TrDogAddInfo(const TUv62Info &Uv);
