#include "DocPageLayout.h"

#include <QTextDocument>

std::vector<QPicture> LayoutDocPages(const QTextDocument &Doc, const TDocPaper &Paper,
                                     const std::function<void(int)> &Progress)
{
    Q_UNUSED(Doc);
    Q_UNUSED(Paper);
    std::vector<QPicture> pages(1);
    if (Progress)
        Progress(1);
    return pages;
}
