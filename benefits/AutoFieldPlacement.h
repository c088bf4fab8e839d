#pragma once

#include <vector>

// Where the field generator places its labelled boxes on a panel: each box (a label
// above an edit of the given width) gets a row and a left edge. Boxes go left to
// right from the margin, separated by the spacing; a box that would not fit, that
// is when the panel's width less twice the margin is smaller than its width plus
// its left edge, starts a new row at the margin. The test also applies to the first
// box, so a box wider than the panel alone on its row, and on an empty panel the
// first such box starts on the second row.
struct TAutoFieldPlace
{
    int Row = 0;   // 0-based
    int Left = 0;

    bool operator==(const TAutoFieldPlace &) const = default;
};

std::vector<TAutoFieldPlace> PlaceAutoFields(const std::vector<int> &Widths, int Margin, int Spacing,
                                             int PanelWidth);
