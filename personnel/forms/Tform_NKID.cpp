/*
 * Finds an economic activity by its code, either in a picker window or without one. Both ways
 * start the search at node 0 and return the found node's own text as the code, so a partial code
 * comes back as the full text of its node. Code and Name are left unchanged on failure.
 */
#include "Tform_NKID.h"

#include "ClassifierFiles.h"

Tform_NKID::Tform_NKID(bool Use2008, TClassifierTree Tree, QWidget *parent)
    : TClassifierPickerForm(Use2008 ? QStringLiteral("НКИД 2008") : QStringLiteral("НКИД 2003"),
                            std::move(Tree), parent)
{
}

bool Tform_NKID::position(const QString &Code)
{
    if (Code == QLatin1String("0"))
        return false;
    return searchFrom(0, true, Code, true);
}

bool Tform_NKID::ChooseNKID(bool Use2008, QString &Code, QString &Name, QWidget *parent)
{
    Tform_NKID form(Use2008, ProgramClassifierLoader().loadActivities(Use2008), parent);
    // The result isn't needed: with no match the list still opens for the user to choose.
    form.position(Code);
    if (form.exec() != QDialog::Accepted)
        return false;
    const int node = form.focusedNode();
    // An accepted dialog with no focused node counts as no choice.
    if (node < 0)
        return false;
    Code = form.tree().node(node).Text;
    Name = WithoutQuotes(form.tree().node(node).Name);
    return true;
}

bool Tform_NKID::FindNKID(const TClassifierTree &Tree, QString &Code, QString &Name)
{
    if (Code == QLatin1String("0"))
        return false;
    const int node = Tree.search(0, true, Code, true);
    if (node < 0)
        return false;
    Code = Tree.node(node).Text;
    Name = WithoutQuotes(Tree.node(node).Name);
    return true;
}

bool Tform_NKID::FindNKID(bool Use2008, QString &Code, QString &Name)
{
    // Tested here too, so that "0" doesn't load the classifier.
    if (Code == QLatin1String("0"))
        return false;
    return FindNKID(ProgramClassifierLoader().loadActivities(Use2008), Code, Name);
}
