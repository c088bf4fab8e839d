/*
 * Produces an employee's income certificate in three steps: choose a year, choose one of that
 * year's persons, show the report. A step that yields nothing ends the command with false, so the
 * report is created just when both year and EGN are known.
 */
#include "SluzBelClick.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QVBoxLayout>

#include "DataModOperator.h"
#include "DialogButtons.h"
#include "QdMessages.h"
#include "TDataMod.h"
#include "TIzborGodinaForm.h"
#include "TQdVariantHash.h"
#include "TSluzBelSpr.h"
#include "TUP2Certificate.h"

namespace {

// "Изберете служител": the persons by name and EGN; empty when cancelled.
QString choosePerson(const QList<TUP2Person> &Persons, QWidget *Parent)
{
    QDialog dialog(Parent);
    dialog.setWindowTitle(QStringLiteral("Изберете служител"));
    auto *box = new QComboBox(&dialog);
    box->setObjectName(QStringLiteral("cmb_Person"));
    // The two-argument arg fills both places in one pass, so a percent sign with a digit inside a
    // name is not taken for a place.
    for (const TUP2Person &person : Persons)
        box->addItem(QStringLiteral("%1 (%2)").arg(person.Ime, person.EGN));
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Служител:"), box);
    const DialogButtons buttons = NewDialogButtons(&dialog);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addLayout(fields);
    layout->addLayout(buttons.row);
    // The index is -1 when the box has no entry, which counts as a cancel.
    if (dialog.exec() != QDialog::Accepted || box->currentIndex() < 0)
        return QString();
    // Entries were added in list order, so index 2 of the box is Persons.at(2); sorting the box
    // would break this.
    return Persons.at(box->currentIndex()).EGN;
}

} // namespace

bool SluzBelClick(int DefaultYear, QWidget *Parent)
{
    const int godina = TIzborGodinaForm::ChooseGodina(DefaultYear, Parent);
    if (godina == 0)
        return false;
    TDataMod &data = DataMod();
    const QList<TUP2Person> persons = UP2Persons(data.Db(), godina);
    if (persons.isEmpty()) {
        ShowWarning(QStringLiteral("Няма служители през %1 г.").arg(godina));
        return false;
    }
    const QString egn = choosePerson(persons, Parent);
    if (egn.isEmpty())
        return false;
    TQdVariantHash params;
    params.SetInteger(QStringLiteral("godina"), godina);
    params.SetString(QStringLiteral("EGN"), egn);
    // The report is built inside the factory, from the data module's database and firm data at
    // that time.
    THtmlSpr::ShowSpr([&data] { return std::make_unique<TSluzBelSpr>(TGDSprServices{
                                    data.Db(), Operator(), {data.FirmName(), data.FirmTown()}}); },
                      &params);
    return true;
}
