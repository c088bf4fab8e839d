#pragma once

#include "TClassifierPickerForm.h"

// The economic-activity classifier ("НКИД 2003" or "НКИД 2008").
class Tform_NKID : public TClassifierPickerForm
{
    Q_OBJECT
public:
    Tform_NKID(bool Use2008, TClassifierTree Tree, QWidget *parent = nullptr);

    // Positions on the first node whose key starts with the code, unless it is "0";
    // false when none is found.
    bool position(const QString &Code);

    // Shows the classifier positioned on the code; on a choice the code and its
    // name (without double quotes) and true.
    static bool ChooseNKID(bool Use2008, QString &Code, QString &Name, QWidget *parent = nullptr);
    // The same positioning without a window: true with the node's code and name.
    static bool FindNKID(bool Use2008, QString &Code, QString &Name);
    // The same over a given tree.
    static bool FindNKID(const TClassifierTree &Tree, QString &Code, QString &Name);

protected:
    bool collapsesOthers() const override { return true; }
};
