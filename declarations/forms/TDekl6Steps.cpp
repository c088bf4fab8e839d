/*
 * Runs the steps of declaration 6 for one operator: generation, preview and copy. GenerateDekl6
 * and the preview's regenerate button reach the same generator and differ only in its last
 * argument, false for the step and true for the button.
 */
#include "TDekl6Steps.h"

#include "CopyDeclFile.h"
#include "GenerateDekl6.h"
#include "TChooseSubdirForm.h"
#include "TDataMod.h"
#include "TDekl6PreviewForm.h"
#include "TDolmOperator.h"
#include "TMvkPrintPrw.h"

TDekl6Steps::TDekl6Steps(TDolmOperator &Operator, const QString &DataFolder, TDeclRunState &State,
                         QWidget *parent)
    : m_operator(Operator), m_dataFolder(DataFolder), m_state(State), m_parent(parent)
{
}

void TDekl6Steps::GenerateDekl6(int Year, int Month)
{
    ::GenerateDekl6(m_operator, Year, Month, false);
}

void TDekl6Steps::GenerateDekl6Samoosig(int Year, const QString &EGN)
{
    ::GenerateDekl6Samoosig(m_operator, Year, EGN);
}

TSaveOptions TDekl6Steps::ShowDekl6Preview(int &Year, int &Month)
{
    TDolmOperator &op = m_operator;
    // The lambda's reference to the operator lasts long enough because the preview is modal and
    // ends before this method returns. The printer is passed as a function, so it is looked up
    // only when needed.
    TDekl6PreviewForm::Services services{op.Db(),
                                         [&op](int year, int month) { ::GenerateDekl6(op, year, month, true); },
                                         [] () -> TMvkPrintPrw & { return PrintEngineOf(DataMod().prw1()); },
                                         TDataMod::IniFileName()};
    return TDekl6PreviewForm::ShowDekl6Preview(Year, Month, std::move(services), m_parent);
}

void TDekl6Steps::CopyDeclFile(int FileType, const QString &Suffix)
{
    TChooseSubdir chooser(m_parent);
    ::CopyDeclFile(FileType, Suffix, m_dataFolder, chooser, m_state);
}
