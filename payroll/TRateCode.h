#pragma once

#include <QtGlobal>

// The 32-bit code that selects a contribution rate (ContributionRate): the low byte
// is the contribution kind (1 to 23), the high bits say which share is asked for and
// whose rates apply.
using TRateCode = quint32;

namespace RateCode {

inline constexpr TRateCode KindMask = 0xFFu;
// Bit 31: the employer's share.
inline constexpr TRateCode Employer = 1u << 31;
// Bit 30: the employee's share (with bit 31: the sum of the two shares).
inline constexpr TRateCode Employee = 1u << 30;
// Bit 29: the insured person was born before 1 January 1960.
inline constexpr TRateCode BornBefore1960 = 1u << 29;
// Bits 28, 27, 26: labour category 1, 2, 3. For kinds 1, 2 and 23 a clear bit 26
// selects the rates of categories 1 and 2.
inline constexpr TRateCode Category1 = 1u << 28;
inline constexpr TRateCode Category2 = 1u << 27;
inline constexpr TRateCode Category3 = 1u << 26;
// Bit 25, with bit 26: kind 1 has no employee share.
inline constexpr TRateCode NoEmployeeShare = 1u << 25;
// Bit 24: the health contribution of civil servants in the obligations table; the
// rate itself does not read it.
inline constexpr TRateCode CivilServantHealth = 1u << 24;
// Bit 23: work under art. 114 of the Labour Code (kind 1 counts the pension fund only).
inline constexpr TRateCode Art114 = 1u << 23;
// Bit 22: a job under an employment programme (kind 1 without the unemployment fund).
inline constexpr TRateCode EmploymentProgramme = 1u << 22;

constexpr quint8 kindOf(TRateCode code) { return static_cast<quint8>(code & KindMask); }

// The contribution kind of an owner's self-insurance kind (CustOsnZap): 1 -> 4,
// 2 -> 3, 3 -> 22, 4 -> 21; 0 (no rate) for any other value.
constexpr TRateCode selfInsuranceKind(int CustOsnZap)
{
    switch (CustOsnZap) {
    case 1:
        return 4;
    case 2:
        return 3;
    case 3:
        return 22;
    case 4:
        return 21;
    default:
        return 0;
    }
}

} // namespace RateCode
