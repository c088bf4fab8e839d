#pragma once

#include <QDialog>

class QButtonGroup;
class QLabel;

// "BIC": the bank picker. The first bank is chosen on opening; OK gives the BIC shown.
class TFBIC : public QDialog
{
    Q_OBJECT
public:
    explicit TFBIC(QWidget *parent = nullptr);

    QButtonGroup *banks() const { return m_banks; }
    QString Bic() const;

private:
    QButtonGroup *m_banks;
    QLabel *m_bic;
};
