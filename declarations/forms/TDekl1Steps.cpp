/*
 * Forwards the steps of declaration 1 to the code that does the work. The generator handed to the
 * constructor serves both GenerateDekl1 and the preview window, so both build the records in the
 * same way.
 */
#include "TDekl1Steps.h"

#include "CopyDeclFile.h"
#include "TChooseSubdirForm.h"

TDekl1Steps::TDekl1Steps(TDolmOperator &Operator, const QString &DataFolder, TDeclRunState &State,
                         TDekl1PreviewForm::Generator generate, QWidget *parent)
    : m_operator(Operator), m_dataFolder(DataFolder), m_state(State), m_generate(std::move(generate)),
      m_parent(parent)
{
}

void TDekl1Steps::GenerateDekl1(int Year, int Month, bool Force)
{
    m_generate(Year, Month, Force);
}

TSaveOptions TDekl1Steps::ShowDekl1Preview(int Year, int Month)
{
    return TDekl1PreviewForm::ShowDekl1Preview(Year, Month, m_operator, m_generate, m_parent);
}

void TDekl1Steps::CopyDeclFile(int FileType, const QString &Suffix)
{
    // The :: in the call below picks the free function; the bare name would find this method.
    TChooseSubdir chooser(m_parent);
    ::CopyDeclFile(FileType, Suffix, m_dataFolder, chooser, m_state);
}
