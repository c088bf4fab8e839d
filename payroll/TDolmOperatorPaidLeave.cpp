// The pay of the paid-leave days of a payroll row from an earlier base month.

#include "TDolmOperator.h"

#include <exception>

#include "DataSet.h"
#include "EQdException.h"
#include "MonthKey.h"
#include "PayrollRowFields.h"
#include "QdDates.h"
#include "QueryRows.h"
#include "QdMessages.h"
#include "TableCatalogue.h"

namespace {

constexpr int s_minDaysWorked = 10;
constexpr int s_minDaysWorkedCh114 = 1;
constexpr int s_hoursPerDay = 8;

} // namespace

void TDolmOperator::CalcPaidLeave(DataSet &Row, bool ShowErrors)
{
    try {
        SetCurRow(&Row);
        const bool ch114 = RowFlag(Row, QStringLiteral("Chlen114"));
        const QString egn = RowText(Row, QStringLiteral("EGN"));
        const QDate month = RowMonth(Row);

        // Only the columns the pay needs are read: the month of the latest earlier row
        // with enough days, then that month's first row in the order of the primary
        // index.
        const QueryRows worked(m_db,
                               QStringLiteral("select Godina_Mesec from dolmVedom where EGN=? and Godina_Mesec<? "
                                              "and OtrDni>=? order by Godina_Mesec desc limit 1"),
                               {egn, MonthKey(month), ch114 ? s_minDaysWorkedCh114 : s_minDaysWorked});
        if (worked.isEmpty()) {
            if (Row.state() == TDataSetState::Browse)
                Row.edit();
            Row.fieldByName(QStringLiteral("PlatOtp_DniV")).setAsInteger(0);
            if (ShowErrors)
                ShowError(QStringLiteral("Не е открита информация за месец") + QStringLiteral("\n\r")
                          + (ch114 ? QStringLiteral("с отработени дни")
                                   : QStringLiteral("с 10 или повече отработени дни")));
            return;
        }
        const QDate baseMonth = FirstDayOfMonth(worked.asDate(0, 0));

        Currency daily;
        // The order's columns are written "+column" (the same values, the same order)
        // so that SQLite finds the person's few rows by EGN and sorts them, instead
        // of walking the whole month in the order of the primary index.
        const QueryRows base(m_db,
                             QStringLiteral("select OsnZap, Klas, DoplPoKt, OtrDni from dolmVedom "
                                            "where EGN=? and Godina_Mesec=? order by +")
                                 + PrimaryIndexFields(QStringLiteral("dolmVedom")).join(QStringLiteral(", +"))
                                 + QStringLiteral(" limit 1"),
                             {egn, MonthKey(baseMonth)});
        if (!base.isEmpty()) {
            // The amounts as a row reads them: null as zero, at four decimals.
            const auto amount = [&base](int column) {
                return base.isNull(0, column) ? Currency() : base.asCurrency(0, column);
            };
            const Currency osnZap = amount(0);
            if (!osnZap.roundTo(0).isZero())
                daily = (osnZap + amount(1) + amount(2)) / base.asInteger(0, 3);
        }
        daily = daily.roundToCents();

        TMesecInfo m;
        GetMesecInfo(month.year(), month.month(), m);
        TMesecInfo m0;
        GetMesecInfo(baseMonth.year(), baseMonth.month(), m0);
        const bool haveDays = m.ObBrDni != 0 && m.BrDni != 0;
        const Currency ratio = haveDays ? Currency::fromInt(m0.BrDni) / Currency::fromInt(m.BrDni) : Currency();

        const Currency days = Currency::fromInt(RowInteger(Row, QStringLiteral("PlatOtp_DniV")));
        const Currency byWage = (days * ratio * daily).roundToCents();
        Currency byMinimum;
        if (m.BrDni != 0)
            byMinimum = (days * (m.MRZ / Currency::fromInt(m.BrDni)) * Currency::fromInt(RowInteger(Row, QStringLiteral("Chasa")))
                         / Currency::fromInt(s_hoursPerDay))
                            .roundToCents();

        if (Row.state() == TDataSetState::Browse)
            Row.edit();
        SetRowField(QStringLiteral("PlatOtp_Suma"), (byMinimum > byWage ? byMinimum : byWage).toStorage());
    } catch (const EAbort &) {
        // A silent cancellation stays silent.
    } catch (const EQdException &e) {
        ShowError(e.message());
    } catch (const std::exception &e) {
        ShowError(QString::fromLocal8Bit(e.what()));
    }
}
