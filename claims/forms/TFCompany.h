#pragma once

#include <QDialog>

#include "CompanyChecks.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ClaimsSettings;
class IClaimsClock;
class IRecordExport;

// "Данни за работодателя": the employer's identification, address and representative.
// OK checks the texts, exports the unexported records first when a stored
// identifier was changed, and stores the sections of the settings file.
class TFCompany : public QDialog
{
    Q_OBJECT
public:
    TFCompany(IRecordExport &exporter, ClaimsSettings &settings, const IClaimsClock &clock,
              QWidget *parent = nullptr);

    // The warning that the menu command shows before it opens the dialog.
    static QString MenuWarning();

    // Every field from the settings file, as the menu command fills them, and the
    // remembered identifier.
    void FillFromSettings();
    // The identifier part of the stored identifier, for the check of a change.
    void SetRememberedIdentifier(const QString &identifier) { m_remembered = identifier; }
    // "Изход" is hidden when the dialog is opened from the menu.
    void SetExitVisible(bool visible);

    CompanyEntry Entry() const;
    void SetEntry(const CompanyEntry &entry);

    bool isValidData() const;
    void SaveDataToIni();

    // The menu command: the warning, the dialog without "Изход", filled from the file.
    static bool ExecuteFromMenu(IRecordExport &exporter, ClaimsSettings &settings,
                                const IClaimsClock &clock, QWidget *parent = nullptr);

private:
    void onOk();
    void onKindChanged();

    IRecordExport &m_exporter;
    ClaimsSettings &m_settings;
    QString m_remembered;

    QRadioButton *m_bulstat, *m_egn, *m_lnch;
    QLabel *m_identifierLabel;
    QLineEdit *m_identifier, *m_name, *m_phone;
    QLineEdit *m_city, *m_municipality, *m_address, *m_postalCode;
    QComboBox *m_region;
    QCheckBox *m_fund;
    QLineEdit *m_person1, *m_person2, *m_person3, *m_quality, *m_mobile, *m_email;
    QRadioButton *m_personEgn, *m_personLnch;
    QLineEdit *m_personId, *m_cardNumber, *m_cardDay, *m_cardMonth, *m_cardYear, *m_cardIssuer;
    QPushButton *m_ok, *m_exit;
};
