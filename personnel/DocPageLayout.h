#pragma once

#include <functional>
#include <vector>

#include <QPicture>

class QTextDocument;

struct TDocPaper { int WidthTenths = 2100; int HeightTenths = 2970; };   // paper in tenths of a millimetre

// The document laid out into pages at 96 dpi: text frame 11 mm from the left and top, to 10.5 mm from the right
// and bottom; "Стр. N" in 8-point type 10 mm from the left and 10 mm above the bottom edge.
// Progress (may be empty) is called after each page with the pages made so far.
std::vector<QPicture> LayoutDocPages(const QTextDocument &Doc, const TDocPaper &Paper,
                                     const std::function<void(int)> &Progress = {});

// The paper of a page in pixels at 96 dpi.
QSize DocPaperPixels(const TDocPaper &Paper);
// The text frame of a page in pixels at 96 dpi.
QRectF DocTextFrame(const TDocPaper &Paper);
