#pragma once

#include <QString>
#include <QStringList>

#include "TPrwConstraints.h"

// A text report that writes itself again for every page layout: the preview asks
// it for the whole report as a text file of so many characters per row and rows per
// page whenever the paper, margins, font or output change, and shows that file as
// an ordinary text report. A descendant may fix its layout in Constraints.
class TActiveText
{
public:
    TActiveText();
    // Deletes the temporary files this report wrote.
    virtual ~TActiveText();
    TActiveText(const TActiveText &) = delete;
    TActiveText &operator=(const TActiveText &) = delete;

    // The report title; empty for the base.
    virtual QString GetTitle();
    // Writes the report into the file (which exists, empty); the base writes nothing.
    virtual void RenderToFile(int charsPerRow, int rowsPerPage, const QString &fileName);
    // Loads the report's data before the preview opens; the base does nothing.
    virtual void Prepare();

    // Writes the report into a new "mvk" file of the temporary folder and gives its
    // name; empty when the file cannot be made or RenderToFile raised, whose text
    // LastRenderError() then gives.
    QString RenderTempFile(int charsPerRow, int rowsPerPage);
    QString LastRenderError() const { return m_lastError; }
    const QStringList &RenderedFiles() const { return m_files; }

    TPrwConstraints Constraints;

private:
    QStringList m_files;
    QString m_lastError;
};
