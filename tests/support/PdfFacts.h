#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Runs a command-line tool (the poppler tools that read back printed PDF files) and
// gives its standard output; empty when it failed or took more than 30 s.
inline QString RunTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// What pdfinfo says of a PDF file: its pages and the size of its pages in points.
struct PdfFacts {
    int pages = 0;
    double width = 0; // points
    double height = 0;
};

inline PdfFacts PdfInfo(const QString &file)
{
    PdfFacts facts;
    const QString info = RunTool(QStringLiteral("pdfinfo"), {file});
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    if (pages.hasMatch())
        facts.pages = pages.captured(1).toInt();
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    if (size.hasMatch()) {
        facts.width = size.captured(1).toDouble();
        facts.height = size.captured(2).toDouble();
    }
    return facts;
}

// The text of a PDF file as pdftotext lays it out, pages parted by form feeds.
inline QString PdfText(const QString &file)
{
    return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
}
