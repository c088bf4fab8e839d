#pragma once

#include <QString>
#include <QStringList>

#include "IPrintPreview.h"

// The code page in which a text report arrives.
enum class TCodePage { koi8, dos, wind };

// The program's report preview. For now it keeps what the caller sets and shows
// nothing.
class TMvkPrintPrw : public IPrintPreview
{
public:
    TMvkPrintPrw();

    void Execute() override;

    // The ini file of the printer settings; a bare name lies in the start-up folder.
    QString IniFileName() const;
    void SetIniFileName(const QString &fileName) { m_iniFileName = fileName; }
    TCodePage InputCodePage() const { return m_inputCodePage; }
    void SetInputCodePage(TCodePage codePage) { m_inputCodePage = codePage; }

private:
    QString m_iniFileName;
    TCodePage m_inputCodePage;
};
