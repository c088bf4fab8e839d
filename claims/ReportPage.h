#pragma once

#include <vector>

#include <QLineF>
#include <QRectF>
#include <QString>

// One A4 portrait page of a report as placed texts, lines and frames, every
// position in millimetres from the paper's top left corner.
struct ReportPage {
    static constexpr double Width = 210.0;
    static constexpr double Height = 297.0;
    static constexpr double Margin = 12.0;

    struct Text {
        QRectF box;
        QString text;
        double pointSize = 10;
        bool bold = false;
        int alignment = 0x0001; // Qt::AlignLeft; long texts wrap inside the box
    };
    std::vector<Text> texts;
    std::vector<QLineF> lines;
    std::vector<QRectF> frames;

    void addText(const QRectF &box, const QString &text, double pointSize = 10, bool bold = false,
                 int alignment = 0x0001)
    {
        texts.push_back({box, text, pointSize, bold, alignment});
    }
};

// A report: its name (the form that shows it) and its pages.
struct Report {
    QString name;
    std::vector<ReportPage> pages;
};
