#pragma once

#include <QDialog>

#include "DatesChecks.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class ClaimsSettings;
class IClaimsClock;

// "Дати": the dates that the accompanying letter states ([DATE]). Filled from the
// settings file once, when first shown; OK checks them (ValidateDates) and stores them.
class TFDate1 : public QDialog
{
    Q_OBJECT
public:
    TFDate1(ClaimsSettings &settings, const IClaimsClock &clock, QWidget *parent = nullptr);

    DatesEntry Entry() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fill();
    void onPayChanged();
    void onMonthOrYearChanged();
    void onOk();

    ClaimsSettings &m_settings;
    const IClaimsClock &m_clock;
    bool m_filled = false;
    QComboBox *m_monthTo;
    QLineEdit *m_yearTo;
    QRadioButton *m_paid, *m_accrued, *m_notAccrued;
    QLineEdit *m_dayPay;
    QComboBox *m_monthPay;
    QLineEdit *m_yearPay;
    QLabel *m_repeatMonth, *m_repeatYear;
    QLineEdit *m_dayFiled;
    QComboBox *m_monthFiled;
    QLineEdit *m_yearFiled;
};
