/*
 * Sets up the page constraints, builds one painter for all the orders and hands the preview a
 * callback that paints the pages for the width and height it is given. The form is chosen once,
 * before the preview opens.
 */
#include "PrintPlatejniGraph.h"

#include "TMvkPrintPrw.h"
#include "TPrwConstraints.h"

bool PrintPlatejniGraph(const QList<TPlatOrder> &Orders, const TPlatFirmaInfo &Payer, int Flags,
                        TPlatLayout Layout, const QString &IniFileName)
{
    // Also protects the call of last() below, which needs a non-empty list.
    if (Orders.isEmpty())
        return false;
    TPrwConstraints constraints;
    constraints.Margins.SetTop(4);
    constraints.Margins.SetBottom(4);
    constraints.Margins.SetLeft(5);
    constraints.Margins.SetRight(5);
    constraints.Orientation =
        Layout == TPlatLayout::OnePerPage ? TOrientation::poPortrait : TOrientation::poLandscape;
    constraints.PaperSizes = PaperSizes::bitOf(TPaperSize::A4);
    constraints.PaperSize = TPaperSize::A4;

    TMvkPrintPrw preview;
    preview.SetIniFileName(IniFileName);
    const TGraphFaktur faktur(Orders, Layout, Flags, Payer, IniFileName);
    // The last order decides for the whole list, so the two forms are never mixed in one preview.
    const bool budget = UsesBudgetOrder(Orders.last().DataPodava);
    return preview.ShowGraphicSpr(QStringLiteral("Платежни"), constraints,
                                  [&faktur, budget](int Width, int Height, TMetafilePageList &Pages) {
                                      if (budget)
                                          faktur.PaintBudgetOrders(Width, Height, Pages);
                                      else
                                          faktur.PaintIbanOrders(Width, Height, Pages);
                                  });
}
