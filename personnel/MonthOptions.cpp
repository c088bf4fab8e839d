/*
 * Runs the two commands that change a month's settings along one path: read the month's record,
 * ask through a dialog callback, save, refresh. RecalcMonths is handed the date and not the
 * changed record, so saving comes before monthChanged. Because the whole record is read first,
 * saving keeps its other values.
 */
#include "MonthOptions.h"

#include <QLocale>

#include "Currency.h"
#include "IMainFormView.h"
#include "TDolmOperator.h"
#include "TMesecInfo.h"

qint32 MrzFromText(const QString &Text)
{
    bool ok = false;
    // A number beyond 32 bits, such as "3000000000", also fails to convert and gives 0.
    const qint32 value = QLocale::c().toInt(Text.trimmed(), &ok);
    return ok ? value : 0;
}

const QString &MrzMissingMessage()
{
    static const QString text = QStringLiteral("Въведете минимална работна заплата.");
    return text;
}

TMonthOptionActions::TMonthOptionActions(IMainFormView &View, TDolmOperator &Engine,
                                         std::function<void()> ShowMonthInfo, std::function<void()> RefreshSheet)
    : m_view(View), m_engine(Engine), m_showMonthInfo(std::move(ShowMonthInfo)),
      m_refreshSheet(std::move(RefreshSheet))
{
}

bool TMonthOptionActions::ChangeMrz(const MrzDialog &Dialog)
{
    const int year = m_view.Year();
    const int month = m_view.Month();
    TMesecInfo info;
    m_engine.GetMesecInfo(year, month, info);
    qint32 mrz = 0;
    // A confirmed 0 is treated like a cancel: nothing is saved or recalculated.
    if (!Dialog(year, month, info.MRZ.toStorage(), mrz) || mrz == 0)
        return false;
    info.MRZ = Currency::fromInt(mrz);
    m_engine.SaveMesecInfo(year, month, info);
    monthChanged();
    return true;
}

bool TMonthOptionActions::ChangeKlasVid(const KlasDialog &Dialog)
{
    const int year = m_view.Year();
    const int month = m_view.Month();
    TMesecInfo info;
    m_engine.GetMesecInfo(year, month, info);
    const int chosen = Dialog(info.VidKlas);
    if (chosen <= 0)
        return false;
    info.VidKlas = chosen;
    m_engine.SaveMesecInfo(year, month, info);
    monthChanged();
    return true;
}

void TMonthOptionActions::monthChanged()
{
    // Either callback may be empty; calling an empty std::function would throw
    // std::bad_function_call.
    if (m_showMonthInfo)
        m_showMonthInfo();
    m_engine.RecalcMonths(0, m_view.MonthDate());
    if (m_refreshSheet)
        m_refreshSheet();
}
