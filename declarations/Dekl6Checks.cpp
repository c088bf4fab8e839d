/*
 * Decides whether the contents of the declaration 6 preview may be written or printed, and
 * converts between list indexes and stored codes. Each check returns the first failure with its
 * warning, box, block and item, or nothing when all is in order. The block checks read texts into
 * numbers first, because the later rules depend on the month and the kind of payment. No state is
 * kept between calls.
 */
#include "Dekl6Checks.h"

#include <QDate>
#include <QStringList>

#include "Currency.h"
#include "Dekl6File.h"

namespace {

// An empty box also gives -1. A block with both boxes empty is therefore skipped, while month 5
// with an empty year goes on and fails the period check.
int BoxNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : -1;
}

bool ValidPeriod(int month, int year, int formMonth)
{
    // On the annual form 5/2024 is refused, while 13/2024 is accepted on either form.
    if (formMonth == Dekl6AnnualMonth && month != Dekl6AnnualMonth)
        return false;
    // Month 13 is settled here because QDate knows no such month and would refuse it.
    if (month == Dekl6AnnualMonth)
        return year >= 2000 && year <= 2050;
    return year >= 1 && year <= 9999 && QDate(year, month, 1).isValid();
}

// Splits at dots only, so "1.3.2024" passes and "1/3/2024" does not. QDate refuses impossible days
// such as 31.2.2024, and the last test shuts out negative years, which QDate accepts.
bool ValidDate(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 3)
        return false;
    int values[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        values[i] = parts[i].toInt(&ok);
        if (!ok)
            return false;
    }
    return QDate(values[2], values[1], values[0]).isValid() && values[2] > 0;
}

bool IsZero(double amount) { return Currency::fromStorage(amount).isZero(); }

// The items that must be 0 for a kind of payment.
QList<int> ZeroItems(int kind)
{
    // Paid has no items that must be 0. Neither has -1, which gets this far only for a block of
    // month 13, where no kind is required.
    switch (kind) {
    case Dekl6Kind::Advance:
        return {16};
    case Dekl6Kind::Accrued:
        return {16, 17};
    case Dekl6Kind::WithoutEmployment:
        return {11, 15, 16, 17};
    default:
        return {};
    }
}

TDekl6CheckFailure Failure(const QString &warning, TDekl6Box box, int block, int item = 0)
{
    return {warning, box, block, item};
}

std::optional<TDekl6CheckFailure> CheckBlock(const TDekl6BlockBoxes &boxes, int block, int formMonth,
                                             bool withDates)
{
    const int month = BoxNumber(boxes.Month);
    const int year = BoxNumber(boxes.Year);
    if (month <= 0 && year <= 0)
        return std::nullopt;
    if (!ValidPeriod(month, year, formMonth))
        return Failure(QStringLiteral("Задайте валиден месец и година"), TDekl6Box::Month, block);
    if (boxes.Correction < 0)
        return Failure(QStringLiteral("Задайте код за корекция"), TDekl6Box::Correction, block);
    if (month != Dekl6AnnualMonth && boxes.Kind < 0)
        return Failure(QStringLiteral("Задайте вид плащане"), TDekl6Box::Kind, block);
    // The item number is turned into an array index: item 16 is the seventh amount, index 6. This
    // test precedes the one for negative amounts, so -5 in item 16 of an advance is reported as
    // having to be 0.
    for (int item : ZeroItems(boxes.Kind)) {
        if (!IsZero(boxes.Amounts[item - Dekl6FirstAmountItem]))
            return Failure(QStringLiteral("Поле %1 трябва да е със стойност 0").arg(item), TDekl6Box::Amount,
                           block, item);
    }
    for (int i = 0; i < 8; ++i) {
        if (Currency::fromStorage(boxes.Amounts[i]) < Currency())
            return Failure(QStringLiteral("Поле %1 не може да бъде отрицателно число").arg(Dekl6FirstAmountItem + i),
                           TDekl6Box::Amount, block, Dekl6FirstAmountItem + i);
    }
    // A block of month 13 gets no date check, even when writing.
    if (withDates && month != Dekl6AnnualMonth) {
        if (boxes.Date.trimmed().isEmpty())
            return Failure(QStringLiteral("Задайте дата на изплащане/начисляване"), TDekl6Box::Date, block);
        if (!ValidDate(boxes.Date))
            return Failure(QStringLiteral("Задайте валидна дата на изплащане/начисляване"), TDekl6Box::Date, block);
    }
    return std::nullopt;
}

} // namespace

std::optional<TDekl6CheckFailure> CheckDekl6Name(const QString &F2)
{
    if (F2.startsWith(QLatin1Char('(')))
        return Failure(QStringLiteral("Въведете 3-те имена на самоосигуряващия се"), TDekl6Box::Name, 0);
    return std::nullopt;
}

std::optional<TDekl6CheckFailure> CheckDekl6Blocks(const std::array<TDekl6BlockBoxes, 4> &Blocks, int FormMonth,
                                                   bool WithDates)
{
    for (int b = 0; b < 4; ++b) {
        if (auto failure = CheckBlock(Blocks[b], b, FormMonth, WithDates))
            return failure;
    }
    return std::nullopt;
}

// These four functions must stay in step: a stored kind 3 shows at index 2 and is stored as 3
// again, and a stored 0 shows as -1 and returns to 0.
int Dekl6CorrectionIndex(int Stored) { return Stored == 1 ? 1 : 0; }

int Dekl6StoredCorrection(int Index) { return Index == 1 ? 1 : 0; }

int Dekl6KindIndex(int Stored) { return Stored >= 1 && Stored <= 4 ? Stored - 1 : -1; }

int Dekl6StoredKind(int Index) { return Index >= 0 ? Index + 1 : 0; }
