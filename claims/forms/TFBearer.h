#pragma once

#include <QDialog>

#include "BearerChecks.h"

class QLineEdit;
class QRadioButton;
class ClaimsSettings;
class IClaimsClock;

// "Данни ": the person who brings the documents ([PRINOS]). Filled from the settings
// file on creation; OK trims the fields in place, checks them and stores them.
class TFBearer : public QDialog
{
    Q_OBJECT
public:
    TFBearer(ClaimsSettings &settings, const IClaimsClock &clock, QWidget *parent = nullptr);

    BearerEntry Entry() const;

private:
    void setEntry(const BearerEntry &entry);
    void onOk();

    ClaimsSettings &m_settings;
    const IClaimsClock &m_clock;
    QLineEdit *m_name, *m_midName, *m_famName, *m_egn;
    QRadioButton *m_isEgn, *m_isLnch;
    QLineEdit *m_cardNumber, *m_cardDay, *m_cardMonth, *m_cardYear, *m_cardIssuer;
};
