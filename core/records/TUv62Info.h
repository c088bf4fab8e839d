#pragma once

#include <QDate>
#include <QString>

// One notification of a labour contract (a dolmUv62 row) as the payroll reads it.
// An all-zero record (ID 0, empty texts, empty dates) means that there is no
// notification.
struct TUv62Info {
    int ID = 0;
    QString FirstName;
    QString SurName;
    QString Family;
    bool IsLn4 = false; // a foreigner without an EGN
    QString EGN;
    int TipDoc = 0;
    QString TipDocText;
    int DogOsnov = 0;
    QString DogOsnovText;
    QString DogNomer;
    double DogVuznagr = 0;
    QDate DogDate; // date of the contract
    QDate DogSrok;
    QString ID_NKPD;
    QString ImeDluj;
    QString ID_NKID;
    QString ImeDeinost;
    QDate DateEnd; // end of the contract

    bool operator==(const TUv62Info &) const = default;
};
