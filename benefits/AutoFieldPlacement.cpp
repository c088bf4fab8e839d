/*
 * One pass carries the row and the next left edge forward, so each place depends on the widths
 * before it.
 */
#include "AutoFieldPlacement.h"

std::vector<TAutoFieldPlace> PlaceAutoFields(const std::vector<int> &Widths, int Margin, int Spacing,
                                             int PanelWidth)
{
    std::vector<TAutoFieldPlace> places;
    places.reserve(Widths.size());
    int x = Margin;
    int row = 0;
    for (const int width : Widths) {
        // Panel 200, margin 10, spacing 5, widths 80, 80, 80: lefts 10 and 95 fit within 180,
        // while 180 + 80 does not, so the third starts row 1.
        if (PanelWidth - 2 * Margin < width + x) {
            x = Margin;
            ++row;
        }
        places.push_back({row, x});
        x += Spacing + width;
    }
    return places;
}
