#pragma once

#include <QString>
#include <QtGlobal>

// An employee category of dolmCat (TDolmOperator::GetCatInfo).
struct TCatInfo
{
    // The bits of Flags.
    enum : quint8 {
        CivilServant = 1,
        Manager = 2, // no longer kept: GetCatInfo clears it
        Disabled = 4,
        ManagementContract = 8,
        EmploymentProgramme = 16,
        TeachersFund = 32
    };

    qint32 ID = 0;
    QString ImeCat;
    // The labour category, 1 to 3.
    quint8 CatTrud = 0;
    // The set of the category's flag bits.
    quint8 Flags = 0;

    bool operator==(const TCatInfo &) const = default;
};
