/*
 * Arranges the forms of payment orders on pages and draws them into a metafile list. PageDrawings
 * works out the placement alone, and paint gives each resulting drawing a page of the requested
 * size. The two public paint methods differ only in the form they ask for, and painting changes
 * nothing in the object, so it can be repeated.
 */
#include "TGraphFaktur.h"

#include <optional>

#include "EQdException.h"
#include "PlatOrderForms.h"
#include "TMetafilePageList.h"

TGraphFaktur::TGraphFaktur(QList<TPlatOrder> Orders, TPlatLayout Layout, int Flags, TPlatFirmaInfo Payer,
                           QString IniFileName)
    : m_orders(std::move(Orders)), m_layout(Layout), m_flags(Flags), m_payer(std::move(Payer)),
      m_iniFileName(std::move(IniFileName))
{
}

std::vector<TFormDrawing> TGraphFaktur::PageDrawings(bool BudgetForm) const
{
    std::vector<TFormDrawing> pages;
    // The left edge of the next slot; a slot beyond 540 starts a new page.
    int x = 2 * PlatForm::SlotWidth;
    for (const TPlatOrder &order : m_orders) {
        const TFormDrawing form = BudgetForm ? BudgetOrderDrawing(order, m_payer, m_flags)
                                             : IbanOrderDrawing(order, m_payer, m_flags);
        // With TwoDifferent the first order lies at 0 and leaves x at 540, which still fits; the
        // second leaves 1080, so the third opens a page. With TwoSame each order uses up both
        // slots itself.
        if (m_layout == TPlatLayout::OnePerPage || x > PlatForm::SlotWidth) {
            pages.emplace_back();
            x = 0;
        }
        pages.back().Append(form, x, 0);
        x += PlatForm::SlotWidth;
        if (m_layout == TPlatLayout::TwoSame) {
            pages.back().Append(form, x, 0);
            x += PlatForm::SlotWidth;
        }
    }
    return pages;
}

void TGraphFaktur::PaintBudgetOrders(int Width, int Height, TMetafilePageList &Pages) const
{
    paint(true, Width, Height, Pages);
}

void TGraphFaktur::PaintIbanOrders(int Width, int Height, TMetafilePageList &Pages) const
{
    paint(false, Width, Height, Pages);
}

void TGraphFaktur::paint(bool BudgetForm, int Width, int Height, TMetafilePageList &Pages) const
{
    // Tested before the list is cleared, so a raise here leaves the earlier pages in place.
    if (m_iniFileName.isEmpty())
        throw EAssertionFailed(QStringLiteral("Ini file not set"));
    Pages.Clear();
    for (const TFormDrawing &drawing : PageDrawings(BudgetForm)) {
        TMetafile &page = Pages.AddPage();
        page.SetSize(QSize(Width, Height));
        drawing.Draw(page.Picture());
    }
}
