#pragma once

#include <array>

#include <QString>
#include <QStringView>

// A ground of a labour contract in an art. 62 notification: what the form offers
// (beginning with the ground's number), the article of the Labour Code and the
// contract's duration as the contract document words them.
struct TDogOsnov {
    QStringView Name;
    QStringView Chlen;
    QStringView Srok;
};

// The 15 contract grounds; ground n is element n - 1.
inline constexpr std::array<TDogOsnov, 15> DogOsnovTable{{
    {u"1 - безсрочен трудов договор по чл. 67, ал. 1, т. 1 от КТ", u"чл. 67, ал. 1, т. 1",
     u"неопределено време"},
    {u"2 - срочен трудов договор по чл. 68, ал. 1, т. 1 от КТ", u"чл. 68, ал. 1, т. 1",
     u"определен срок"},
    {u"3 - трудов договор по чл. 68, ал. 1, т. 2 от КТ", u"чл. 68, ал. 1, т. 2",
     u"извършване на определена работа"},
    {u"4 - трудов договор по чл. 68, ал. 1, т. 3 от КТ", u"чл. 68, ал. 1, т. 3",
     u"заместване на отсъстващ работник"},
    {u"5 - трудов договор по чл. 68, ал. 1, т. 4 от КТ", u"чл. 68, ал. 1, т. 4",
     u"времето, докато бъде заета въз основа на конкурс"},
    {u"6 - трудов договор по чл. 68, ал. 1, т. 5 от КТ", u"чл. 68, ал. 1, т. 5",
     u"определен мандат, когато такъв е установен за съответния орган"},
    {u"7 - трудов договор със срок на изпитване по чл. 70 от КТ", u"чл. 70",
     u"определен срок на изпитване"},
    {u"8 - споразумение по чл. 107 от КТ във връзка с чл. 83 от КТ",
     u"чл. 107 от КТ във връзка с чл. 83", u"за срок не по-дълъг от 5 години"},
    {u"9 - споразумение по чл. 107 от КТ във връзка с чл. 89 от КТ",
     u"чл. 107 от КТ във връзка с чл. 89", u"неопределено време"},
    {u"10 - допълнителен трудов договор по чл. 110 от КТ", u"чл. 110", u"неопределено време"},
    {u"11 - допълнителен трудов договор по чл. 111 от КТ", u"чл. 111", u"неопределено време"},
    {u"12 - трудов договор по чл. 114 от КТ", u"чл. 114", u"неопределено време"},
    {u"13 - постановление по чл. 405а от КТ", u"чл. 405а", u"неопределено време"},
    {u"14 - трудов договор за ученичество по чл. 230 от КТ", u"чл. 230", u"определен срок"},
    {u"15 - трудов договор за вътрешно заместване по чл. 259 от КТ", u"чл. 259",
     u"заместване на отсъстващ работник"},
}};

// The Name, Chlen and Srok of ground n; empty texts for n outside 1..15.
inline QString DogOsnovName(int n)
{
    return n >= 1 && n <= int(DogOsnovTable.size()) ? DogOsnovTable[n - 1].Name.toString() : QString();
}

inline QString DogOsnovChlen(int n)
{
    return n >= 1 && n <= int(DogOsnovTable.size()) ? DogOsnovTable[n - 1].Chlen.toString() : QString();
}

inline QString DogOsnovSrok(int n)
{
    return n >= 1 && n <= int(DogOsnovTable.size()) ? DogOsnovTable[n - 1].Srok.toString() : QString();
}
