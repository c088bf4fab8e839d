#pragma once

#include <cstdint>

#include <QDate>
#include <QString>

// A civil-contract performer (a dolmNom row with Type 1).
struct TIzpulnitel {
    // The insurance kinds of TypeOsig.
    enum : std::uint8_t {
        OsigurenVsichki = 0,     // "Осигурен за всички случаи"
        PensionerSDoo = 1,       // "Пенсионер с ДОО"
        PensionerBezDoo = 2      // "Пенсионер без ДОО"
    };

    std::int32_t ID = 0;
    QString IME;
    QString Prezime;
    QString Familia;
    std::int32_t PostCode = 0;
    QString Oblast;
    QString Naseleno;
    QString Adres;
    QString Li4naK;
    QString Li4naKIzdOt;
    QDate Li4naKData;
    QString EGN;
    bool IsLn4 = false;
    bool Pol = false;
    QDate DataRazdane; // birth date of a foreigner
    std::uint8_t TypeOsig = OsigurenVsichki;
    bool aInv = false;

    bool operator==(const TIzpulnitel &) const = default;
};
