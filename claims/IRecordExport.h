#pragma once

// The export of every unexported record to the medium, as the employer dialog
// starts it before a changed identifier is stored. True when the export ran to
// its end.
class IRecordExport
{
public:
    virtual ~IRecordExport() = default;
    virtual bool ExportRecords() = 0;
};
