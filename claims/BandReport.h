#pragma once

#include <vector>

#include "ReportPage.h"

// A band report: the title band at the top of the first page, one detail band per
// line flowing onto new pages, and the summary band after the last detail (on a
// new page when it does not fit). No page header, no page numbers.
class BandReport
{
public:
    // A band: texts and lines placed from the band's top, and its height (mm).
    struct Band {
        double height = 0;
        std::vector<ReportPage::Text> texts;
        std::vector<QLineF> lines;
        void addText(double x, double y, double width, double height, const QString &text,
                     double pointSize = 9, bool bold = false, int alignment = 0x0001)
        {
            texts.push_back({QRectF(x, y, width, height), text, pointSize, bold, alignment});
        }
    };

    static Report layout(const QString &name, const Band &title, const std::vector<Band> &details,
                         const Band *summary);
};
