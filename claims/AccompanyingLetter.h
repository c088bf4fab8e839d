#pragma once

#include <functional>
#include <vector>

#include <QDate>
#include <QString>

#include "ReportPage.h"

class ClaimsSettings;
class IClaimsClock;
class IExportFileChooser;
class IReportPreview;
class LetterCounts;

// The accompanying letter of an exported batch: its data file "ZUVP2007.txt" beside
// the chosen export file and on the medium, and its two pages.
class AccompanyingLetter
{
public:
    AccompanyingLetter(const QString &programFolder, ClaimsSettings &settings,
                       const IClaimsClock &clock, IExportFileChooser &chooser,
                       IReportPreview &preview);

    // The command from the choice of the export file on (the bearer and dates
    // dialogs come before it). employerDialog is opened when the employer's
    // identifier is missing. True when the pages were shown.
    bool run(const std::function<void()> &employerDialog);

    // The two pages ("TFFormPP_2009" and "TFrmPP_2009II").
    static std::vector<Report> Pages(const ClaimsSettings &settings, const LetterCounts &counts,
                                     const QDate &today);

private:
    QString m_programFolder;
    ClaimsSettings &m_settings;
    const IClaimsClock &m_clock;
    IExportFileChooser &m_chooser;
    IReportPreview &m_preview;
};
