#pragma once

#include <array>

#include <QString>
#include <QStringView>

// One person of the hand-over papers: an authorised person or an authoriser.
struct TUplnInfo {
    QString Ime;        // full name
    QString Durjava;    // country
    QString Grad;       // town or village
    QString Ulica;      // street or housing estate
    QString Blok;       // number, block, entrance, flat
    QString Obshtina;   // municipality
    QString Oblast;     // region
    QString LK_Nomer;   // identity card number
    QString LK_Data;    // its date of issue
    QString LK_Izdatel; // its issuer
    QString EGN;

    bool operator==(const TUplnInfo &) const = default;
};

// The eleven fields in their order, by the names under which they are stored.
inline constexpr std::array<QStringView, 11> UplnFieldNames{{
    u"Ime", u"Durjava", u"Grad", u"Ulica", u"Blok", u"Obshtina", u"Oblast", u"LK_Nomer",
    u"LK_Data", u"LK_Izdatel", u"EGN",
}};

// The field at a position of UplnFieldNames.
inline QString &UplnField(TUplnInfo &Info, int Index)
{
    QString *fields[] = {&Info.Ime,    &Info.Durjava,  &Info.Grad,    &Info.Ulica,
                         &Info.Blok,   &Info.Obshtina, &Info.Oblast,  &Info.LK_Nomer,
                         &Info.LK_Data, &Info.LK_Izdatel, &Info.EGN};
    return *fields[Index];
}

inline const QString &UplnField(const TUplnInfo &Info, int Index)
{
    return UplnField(const_cast<TUplnInfo &>(Info), Index);
}
