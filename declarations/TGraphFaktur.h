#pragma once

#include <vector>

#include <QList>
#include <QString>

#include "TFormDrawing.h"
#include "TPlatFirmaInfo.h"
#include "TPlatOrder.h"

class TMetafilePageList;

// How the forms lie on the pages.
enum class TPlatLayout {
    OnePerPage = 0,  // one form on a portrait page
    TwoDifferent = 1, // two consecutive orders side by side on a landscape page
    TwoSame = 2,      // each order twice on its landscape page
};

// Paints the payment orders on the pages of the preview: each order's form in a
// slot 540 pixels wide at x = 0 or x = 540, as the layout puts them. The form
// (budget or IBAN order) is chosen by the caller.
class TGraphFaktur
{
public:
    TGraphFaktur(QList<TPlatOrder> Orders, TPlatLayout Layout, int Flags, TPlatFirmaInfo Payer,
                 QString IniFileName);

    // The drawing of each page, in page order.
    std::vector<TFormDrawing> PageDrawings(bool BudgetForm) const;

    // TPaintPageEvent handlers: clear the list and add the pages of the width and
    // height given. Without the settings file name: EAssertionFailed.
    void PaintBudgetOrders(int Width, int Height, TMetafilePageList &Pages) const;
    void PaintIbanOrders(int Width, int Height, TMetafilePageList &Pages) const;

private:
    void paint(bool BudgetForm, int Width, int Height, TMetafilePageList &Pages) const;

    QList<TPlatOrder> m_orders;
    TPlatLayout m_layout;
    int m_flags;
    TPlatFirmaInfo m_payer;
    QString m_iniFileName;
};
