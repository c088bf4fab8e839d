#pragma once

#include <QString>

#include "SaveDekl1.h"
#include "TDekl1PreviewForm.h"

class QWidget;
class TDolmOperator;
struct TDeclRunState;

// The program's steps of declaration 1: the generation it is given, the preview
// window and the copy into the declaration folder chosen in TChooseSubdirForm.
class TDekl1Steps final : public IDekl1Steps
{
public:
    TDekl1Steps(TDolmOperator &Operator, const QString &DataFolder, TDeclRunState &State,
                TDekl1PreviewForm::Generator generate, QWidget *parent = nullptr);

    void GenerateDekl1(int Year, int Month, bool Force) override;
    TSaveOptions ShowDekl1Preview(int Year, int Month) override;
    void CopyDeclFile(int FileType, const QString &Suffix) override;

private:
    TDolmOperator &m_operator;
    QString m_dataFolder;
    TDeclRunState &m_state;
    TDekl1PreviewForm::Generator m_generate;
    QWidget *m_parent;
};
