#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QStringList>

// The program's one report preview as the rest of the system sees it: the caller
// sets the text report file and the title, clears or fills the header and footer
// lines and runs it. The preview lives in the report library; the data module holds
// the one instance, made by the factory that the program installs at start. What
// the caller sets is kept here; a preview itself gives only Execute.
class IPrintPreview
{
public:
    virtual ~IPrintPreview() = default;

    QString TextFile() const { return m_textFile; }
    void SetTextFile(const QString &fileName) { m_textFile = fileName; }
    QString Title() const { return m_title; }
    void SetTitle(const QString &title) { m_title = title; }
    QStringList &Header() { return m_header; }
    QStringList &Footer() { return m_footer; }
    // Shows the report modally; false when it could not be shown (the preview has
    // told the user why). Callers that only show a report may ignore the result.
    virtual bool Execute() = 0;

private:
    QString m_textFile;
    QString m_title;
    QStringList m_header;
    QStringList m_footer;
};

// Makes the preview of the data module.
using TPreviewFactory = std::function<std::unique_ptr<IPrintPreview>()>;
