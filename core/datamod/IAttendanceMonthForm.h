#pragma once

#include <functional>
#include <memory>

#include <QDate>

// The attendance form of a month as the checks before a declaration see it: whether
// it is filled correctly, and showing it to the user (modally) so that it can be
// corrected.
struct IAttendanceMonthForm {
    virtual ~IAttendanceMonthForm() = default;
    virtual bool AllCorrect() const = 0;
    virtual void ShowModal() = 0;
};

// Makes the attendance form of the month of the date; none when the month has none.
using TCreatePrisForm = std::function<std::unique_ptr<IAttendanceMonthForm>(const QDate &MonthDate)>;
