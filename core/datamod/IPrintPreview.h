#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QStringList>

// The program's one report preview as the rest of the system sees it: the caller
// sets the text report file and the title, clears or fills the header and footer
// lines and runs it. The preview lives in the report library; the data module holds
// the one instance, made by the factory that the program installs at start.
class IPrintPreview
{
public:
    virtual ~IPrintPreview() = default;

    virtual QString TextFile() const = 0;
    virtual void SetTextFile(const QString &fileName) = 0;
    virtual QString Title() const = 0;
    virtual void SetTitle(const QString &title) = 0;
    virtual QStringList &Header() = 0;
    virtual QStringList &Footer() = 0;
    // Shows the report modally; nothing comes back.
    virtual void Execute() = 0;
};

// Makes the preview of the data module.
using TPreviewFactory = std::function<std::unique_ptr<IPrintPreview>()>;
