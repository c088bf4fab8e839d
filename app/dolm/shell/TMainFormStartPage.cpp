/*
 * Fills the start page from the database as of today's date and keeps the two last months for the
 * page's click handlers; it does nothing until the page exists.
 */
#include "TMainForm.h"

#include "StartPageInfo.h"
#include "TDataMod.h"
#include "TStartPage.h"

void TMainForm::RefreshStartPage()
{
    if (!m_startPage)
        return;
    const TStartPageInfo info = ReadStartPageInfo(DataMod().Db(), m_today());
    m_lastMonth = info.LastMonth;
    m_lastMonthGrDog = info.LastMonthGrDog;
    m_startPage->SetLastMonth(StartPageMonthText(info.LastMonth), info.LastMonth.isValid());
    // Without an opener a click could do nothing, so the month is not offered.
    m_startPage->SetLastMonthGrDog(StartPageMonthText(info.LastMonthGrDog),
                                   info.LastMonthGrDog.isValid() && m_grDogOpener);
    m_startPage->SetCounts(info.Employees, info.Owners);
    m_startPage->SetBirthdays(info.Birthdays);
}
