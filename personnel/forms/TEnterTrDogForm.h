#pragma once

#include <QDialog>

#include "DataSet.h"
#include "DocFormServices.h"
#include "TFieldBinder.h"
#include "TUv62Info.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TQdDateEdit;

// "Трудов договор": the labour-contract details of an art. 62 notification (its
// dolmDog2 row). "Създаване" checks and stores them and shows the contract document,
// made again only when the details changed since the form opened.
class TEnterTrDogForm : public QDialog
{
    Q_OBJECT
public:
    TEnterTrDogForm(const FolderDb &Db, const QString &EGN, int UvedID,
                    TDocFormServices Services = TDocFormServices::Real(), QWidget *Parent = nullptr);
    ~TEnterTrDogForm() override;

    // The form for the notification on the data module's folder, shown modally; true
    // when the clerk confirmed with "Създаване".
    static bool EditTrDog(const QString &EGN, int UvedID, QWidget *Parent = nullptr);

    // "Създаване".
    void Create();

    QLabel *lbl_DogNomer = nullptr;
    QLabel *lbl_Ime = nullptr;
    QLineEdit *ed_staz_god = nullptr;
    QLineEdit *ed_staz_mes = nullptr;
    QLineEdit *ed_staz_dni = nullptr;
    QLineEdit *ed_staz_procent = nullptr;
    QComboBox *cb_vid_rabotno_vreme = nullptr;
    QComboBox *cb_rabotno_vreme_chasa = nullptr;
    QLineEdit *ed_god_plat_otp = nullptr;
    QLineEdit *ed_srok_pred_sluj = nullptr;
    QLineEdit *ed_drugi_usloviq = nullptr;
    TQdDateEdit *ed_na_rabota_ot = nullptr;
    QLabel *lbl_Uv62 = nullptr;
    QPushButton *btn_Create = nullptr;
    QPushButton *btn_Cancel = nullptr;

private:
    FolderDb m_db;
    TDocFormServices m_services;
    QString m_egn;
    TUv62Info m_uv;
    DataSet m_dog;
    TFieldBinder m_binder;
    bool m_changed = false;
};

// The editor of the notification form's "Тр. договор".
bool EditTrDog(const QString &EGN, int UvedID);
