#pragma once

#include "TQdCalendarController.h"

// Highlights the date last given: its cell in SelectedColor and SelectedFont, the
// other days in BgColor and Font.
class TQdDefaultCalendarController : public TQdCalendarController
{
    Q_OBJECT
public:
    explicit TQdDefaultCalendarController(QObject *parent = nullptr);

    QColor DayColor(const QDate &date) override;
    TQdCalendarFont DayFont(const QDate &date) override;

private:
    bool isStoredDate(const QDate &date) const;
};
