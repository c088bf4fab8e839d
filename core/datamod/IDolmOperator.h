#pragma once

#include <functional>
#include <memory>

#include <QString>

class DataSet;
class FolderDb;

// The services of the payroll engine that the application core itself calls. The
// engine lives in a library above the core; the data module owns the one instance,
// made for the open data folder by the factory that the program installs at start.
class IDolmOperator
{
public:
    virtual ~IDolmOperator() = default;

    // Marks the cached firm data as stale, so that it is read again from the data
    // folder (the flag FFirmaStale).
    virtual void MarkFirmaStale() = 0;
    virtual bool FirmaStale() const = 0;

    // The statutory minimum monthly wage of a month, for a month that has no wage of
    // its own in the months table.
    virtual double StatutoryMRZ(int Year, int Month) = 0;
    // The working days of the month for the person of a payroll row (the dataset's
    // current record), from the month's record and its day bits.
    virtual int WorkDaysOfRow(int Year, int Month, const DataSet &Row) = 0;
    // Forgets the cached month records; called after the months table was written.
    virtual void DropMesecCache() = 0;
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
