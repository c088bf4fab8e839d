#include "TMvkPrintPrw.h"

#include "QdFiles.h"

TMvkPrintPrw::TMvkPrintPrw()
    : m_iniFileName(QStringLiteral("dolm.ini")), m_inputCodePage(TCodePage::wind)
{
}

void TMvkPrintPrw::Execute()
{
    // The preview window comes with the report engine.
}

QString TMvkPrintPrw::IniFileName() const
{
    return AddStartupFolder(m_iniFileName);
}
