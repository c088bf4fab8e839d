#pragma once

#include <functional>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "DataSet.h"
#include "FolderDb.h"
#include "TSobstTotals.h"

class TDolmOperator;

// The payment orders of one month (dolmPlatejni): a live query over the month's rows
// with the new-order defaults and the checks before an order is stored, generation
// from the month's obligations, and the hand-over to the orders form and to their
// printing, which the windows install.
class TPlatejni
{
public:
    using TShowOrders = std::function<void(TPlatejni &)>;
    using TPrintOrders = std::function<void(TPlatejni &, const QList<int> &OrderIds)>;
    using TNewOrder = std::function<void(DataSet &Order)>;
    // Rebuilds the month's obligations (dolmSobst) for a unit of generation.
    using TBuildSobst = std::function<void(int Year, int Month, const TSobstScope &Scope)>;

    // Opens the live query over the month's orders (Create).
    TPlatejni(const FolderDb &Db, TDolmOperator &Operator, int Year, int Month);
    ~TPlatejni();
    TPlatejni(const TPlatejni &) = delete;
    TPlatejni &operator=(const TPlatejni &) = delete;

    // The month has at least one order.
    static bool Exists(const FolderDb &Db, int Year, int Month);
    // Deletes every order of the month.
    void DeleteMonth();
    // Makes the month's orders again, all or nothing, from DeleteMonth to the last
    // carried order: the generated orders of the month are replaced by one order per
    // chosen code and unit (the firm or each department, then each owner) with a sum
    // above 0; the month's hand-made orders stay, and when the month had no orders
    // before, last month's hand-made ones are copied in. Codes keep their "$"; Date
    // null means none. An order refused by a check before it is stored (the check has
    // shown its message) rolls everything back and gives false; any other error
    // rolls back and propagates.
    bool Generate(const QStringList &Codes, const QString &Place, bool PerDepartment, const QDate &Date);
    // Shows the orders form over the live query, through the installed editor.
    void Edit();
    // 1: Print prints every order of the month; 0: the current one.
    void SetPrintAll(int Flag) { m_printAll = Flag; }
    int PrintAll() const { return m_printAll; }
    // Prints through the installed printer; nothing when the month has no orders.
    void Print();

    // The windows that show and print the orders.
    void SetEditor(TShowOrders Editor) { m_editor = std::move(Editor); }
    void SetPrinter(TPrintOrders Printer) { m_printer = std::move(Printer); }
    // Runs after the new-order defaults for an order added by the user; returns the
    // previous one, which the orders form puts back when it closes.
    TNewOrder SetAfterNewOrder(TNewOrder Handler);

    // The build of the obligations; the engine's CalcSobst unless replaced.
    void SetSobstBuilder(TBuildSobst Builder) { m_buildSobst = std::move(Builder); }

    DataSet &Orders() { return m_orders; }
    TDolmOperator &Operator() { return m_operator; }
    const FolderDb &Db() const { return m_db; }
    int Year() const { return m_year; }
    int Month() const { return m_month; }

    // The defaults of a new order of the month: the month, its first and last day as
    // the period, Vid 9, the recipient "ФРЦ - РУСО" and no LNCh.
    static void DoNewRecord(DataSet &Order, int Year, int Month);
    // The checks before an order is stored, in order: Vid 0 is refused with an error;
    // an invalid payer IBAN or BIC, or receiver IBAN or BIC, shows its warning and
    // refuses silently (EAbort).
    static void DoBeforePost(const DataSet &Order);

private:
    FolderDb m_db;
    TDolmOperator &m_operator;
    int m_year;
    int m_month;
    int m_printAll = 0;
    bool m_generating = false;
    DataSet m_orders;
    TShowOrders m_editor;
    TPrintOrders m_printer;
    TNewOrder m_afterNewOrder;
    TBuildSobst m_buildSobst;
};

// The payer's data of an order added by hand from the firm's own bank (the first
// bank row flagged Nareditel; nothing when there is none).
void FillPayerFromOwnBank(const FolderDb &Db, DataSet &Order);
