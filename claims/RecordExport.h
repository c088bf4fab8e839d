#pragma once

#include <functional>

#include <QString>

#include "IRecordExport.h"

class ClaimsSettings;
class IClaimsClock;
class RecordFiles;

// The export of every unexported record: "Export/<stamp>/[<k>/]ZUVO2007.txt" beside
// the program, the copies on the medium batch by batch, the stamps in the record
// files and [LastExport] "Time". Every outcome is shown through the message sink.
class RecordExport final : public IRecordExport
{
public:
    RecordExport(const QString &programFolder, RecordFiles &files, ClaimsSettings &settings,
                 const IClaimsClock &clock);

    // Called when an export reached its end (the entry tabs show "Експортиран").
    void setFinishedListener(std::function<void()> listener) { m_finished = std::move(listener); }

    // True when the export ran to its end; false when it stopped on the way.
    bool ExportRecords() override;

private:
    QString m_programFolder; // with "/" and a final "/"
    RecordFiles &m_files;
    ClaimsSettings &m_settings;
    const IClaimsClock &m_clock;
    std::function<void()> m_finished;
};
