#pragma once

#include <QPdfWriter>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "IExportFileChooser.h"
#include "IReportPreview.h"
#include "ReportPage.h"
#include "ReportPainter.h"

// Keeps each previewed report's name and writes its pages to a PDF.
class RecordingReportPreview final : public IReportPreview
{
public:
    void preview(const Report &report) override
    {
        names << report.name;
        const QString path = m_dir.filePath(QStringLiteral("%1-%2.pdf").arg(names.size()).arg(report.name));
        QPdfWriter writer(path);
        writer.setResolution(300);
        ReportPainter::paint(report, writer);
        pdfs << path;
    }
    // The text of a written PDF, as pdftotext -layout gives it.
    static QString text(const QString &pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    static QString info(const QString &pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {pdf});
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QStringList names;
    QStringList pdfs;

private:
    QTemporaryDir m_dir;
};

// Answers the file-open dialog with a fixed path and keeps the starting folder.
class FixedExportFileChooser final : public IExportFileChooser
{
public:
    explicit FixedExportFileChooser(QString path) : m_path(std::move(path)) {}
    QString chooseExportFile(const QString &startFolder) override
    {
        started = startFolder;
        ++calls;
        return m_path;
    }
    QString started;
    int calls = 0;

private:
    QString m_path;
};
