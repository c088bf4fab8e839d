/*
 * Resets the start page, if there is one, to "няма", zero counts and no birthdays.
 */
#include "TMainForm.h"

#include "TStartPage.h"

void TMainForm::RefreshStartPage()
{
    if (!m_startPage)
        return;
    m_startPage->SetLastMonth(QStringLiteral("няма"), false);
    m_startPage->SetLastMonthGrDog(QStringLiteral("няма"), false);
    m_startPage->SetCounts(0, 0);
    m_startPage->SetBirthdays({});
}
