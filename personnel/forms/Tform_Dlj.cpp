/*
 * Runs the occupation picker and hands the chosen entry back through the reference parameters,
 * which keep their values when the year is refused or the dialog is cancelled. The tree window is
 * the base class's; the code here adds positioning by code and sub-number and the test of which
 * nodes may be chosen.
 */
#include "Tform_Dlj.h"

#include "ClassifierFiles.h"
#include "QdMessages.h"

Tform_Dlj::Tform_Dlj(TClassifierTree Tree, QWidget *parent)
    : TClassifierPickerForm(QStringLiteral("Длъжности"), std::move(Tree), parent)
{
}

bool Tform_Dlj::position(qint32 Code, qint32 SubNumber)
{
    if (Code <= 0)
        return false;
    const int exact = tree().findOccupation(Code, SubNumber);
    if (exact >= 0) {
        selectNode(exact);
        return true;
    }
    // Without an exact node the search runs on the joined key: code 1234 with sub-number 56 looks
    // for "12340056".
    return searchFrom(0, true,
                      QString::number(Code) + QStringLiteral("%1").arg(SubNumber, 4, 10, QLatin1Char('0')));
}

bool Tform_Dlj::canChoose(int Node) const
{
    // The index is tested first, because node() may only be asked for an existing node.
    return Node >= 0 && tree().node(Node).Code > 0 && tree().node(Node).SubNumber > 0;
}

bool Tform_Dlj::ChooseNKPD(int Year, const TClassifierTree &Tree, qint32 &Code, QString &Name,
                           qint32 &SubNumber, QWidget *parent)
{
    if (Year < 2006) {
        ShowWarning(QStringLiteral("Не се поддържа класификатор за години преди 2006"));
        return false;
    }
    Tform_Dlj form(Tree, parent);
    if (Code != 0 && SubNumber != 0)
        form.position(Code, SubNumber);
    if (form.exec() != QDialog::Accepted)
        return false;
    const TClassifierNode &node = form.tree().node(form.focusedNode());
    Code = node.Code;
    SubNumber = node.SubNumber;
    Name = WithoutQuotes(node.Name);
    return true;
}

bool Tform_Dlj::ChooseNKPD(int Year, qint32 &Code, QString &Name, qint32 &SubNumber, QWidget *parent)
{
    // Tested before the call below, so a refused year doesn't load the classifier.
    if (Year < 2006) {
        ShowWarning(QStringLiteral("Не се поддържа класификатор за години преди 2006"));
        return false;
    }
    return ChooseNKPD(Year, ProgramClassifierLoader().loadOccupations(), Code, Name, SubNumber, parent);
}
