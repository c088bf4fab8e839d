/*
 * Stacks bands of text and lines down the pages of a report. layout() puts the title on the first
 * page, then sends each detail and the optional summary through one fitting step that shares the
 * running height y.
 */
#include "BandReport.h"

namespace {

void place(ReportPage &page, const BandReport::Band &band, double top)
{
    for (ReportPage::Text t : band.texts) {
        t.box.translate(0, top);
        page.texts.push_back(t);
    }
    for (const QLineF &l : band.lines)
        page.lines.push_back(l.translated(0, top));
}

} // namespace

Report BandReport::layout(const QString &name, const Band &title, const std::vector<Band> &details,
                          const Band *summary)
{
    Report report;
    report.name = name;
    const double bottom = ReportPage::Height - ReportPage::Margin;
    report.pages.emplace_back();
    double y = ReportPage::Margin;
    place(report.pages.back(), title, y);
    y += title.height;
    auto fit = [&](const Band &band) {
        // A band ending exactly on the bottom margin stays; one reaching further moves whole to a
        // new page.
        if (y + band.height > bottom) {
            report.pages.emplace_back();
            y = ReportPage::Margin;
        }
        place(report.pages.back(), band, y);
        y += band.height;
    };
    for (const Band &band : details)
        fit(band);
    if (summary)
        fit(*summary);
    return report;
}
