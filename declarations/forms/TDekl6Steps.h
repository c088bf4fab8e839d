#pragma once

#include <QString>

#include "SaveDekl6.h"

class QWidget;
class TDolmOperator;
struct TDeclRunState;

// The program's steps of declaration 6: the generation on the operator's folder, the
// preview window over the data module's report preview and ini file, and the copy
// into the declaration folder chosen in TChooseSubdirForm.
class TDekl6Steps final : public IDekl6Steps
{
public:
    TDekl6Steps(TDolmOperator &Operator, const QString &DataFolder, TDeclRunState &State, QWidget *parent = nullptr);

    void GenerateDekl6(int Year, int Month) override;
    void GenerateDekl6Samoosig(int Year, const QString &EGN) override;
    TSaveOptions ShowDekl6Preview(int &Year, int &Month) override;
    void CopyDeclFile(int FileType, const QString &Suffix) override;

private:
    TDolmOperator &m_operator;
    QString m_dataFolder;
    TDeclRunState &m_state;
    QWidget *m_parent;
};
