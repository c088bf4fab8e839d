#pragma once

#include "TClassifierPickerForm.h"

// The occupation classifier ("Длъжности"); a group node cannot be chosen.
class Tform_Dlj : public TClassifierPickerForm
{
    Q_OBJECT
public:
    explicit Tform_Dlj(TClassifierTree Tree, QWidget *parent = nullptr);

    // Positions on the node of the code and sub-number: that node when the list
    // has it, else the first whose key holds the code followed by the sub-number
    // written with 4 digits.
    bool position(qint32 Code, qint32 SubNumber);

    // Before 2006 only warns and gives false. Else shows the list, positioned when
    // code and sub-number are given; on a choice their values, the name without
    // double quotes and true.
    static bool ChooseNKPD(int Year, qint32 &Code, QString &Name, qint32 &SubNumber,
                           QWidget *parent = nullptr);
    // The same over a given tree.
    static bool ChooseNKPD(int Year, const TClassifierTree &Tree, qint32 &Code, QString &Name,
                           qint32 &SubNumber, QWidget *parent = nullptr);

protected:
    bool canChoose(int Node) const override;
};
