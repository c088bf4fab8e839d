#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "IUpgradeEngine.h"

class FolderDb;

// The services of the payroll engine that the application core itself calls. The
// engine lives in a library above the core; the data module owns the one instance,
// made for the open data folder by the factory that the program installs at start.
class IDolmOperator : public IUpgradeEngine
{
public:
    ~IDolmOperator() override = default;

    // Marks the cached firm data as stale, so that it is read again from the data
    // folder (the flag FFirmaStale).
    virtual void MarkFirmaStale() = 0;
    virtual bool FirmaStale() const = 0;
};

// The firm's name and town as the data module shows them in its captions; they are
// read when a data folder is opened.
struct TFirmCaptions
{
    QString Name;
    QString Town;
};
using TFirmCaptionsSource = std::function<TFirmCaptions()>;

// Makes the engine of a data folder: it works on the folder's database and takes the
// firm's captions from the source. The data module calls it when it opens a data
// folder other than the one open before, and frees the engine of the old folder.
using TOperatorFactory =
    std::function<std::unique_ptr<IDolmOperator>(const FolderDb &Db, TFirmCaptionsSource Captions)>;
