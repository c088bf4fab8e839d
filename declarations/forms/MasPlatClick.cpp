/*
 * Takes the clerk from a chosen month to a written mass-payment file. MasPlatClick supplies the
 * period and the real dialogs, and RunMassPayment holds the flow, reaching the file dialog and the
 * accounts editor only through the two callbacks. Each refusal before the save ends the flow with
 * false and no file.
 */
#include "MasPlatClick.h"

#include <QDir>
#include <QFileDialog>

#include "IMainFormView.h"
#include "MassPaymentFile.h"
#include "MessageSink.h"
#include "QdMessages.h"
#include "TChoosePeriodForm.h"
#include "TDataMod.h"
#include "TSmetkiForm.h"

namespace {

QString missingList(const QList<TMassPayment> &Persons)
{
    // One line per person, with the amount to two decimals, such as 1250.50.
    QStringList lines;
    for (const TMassPayment &person : Persons)
        lines << QStringLiteral("%1 (ЕГН %2): %3 лв.").arg(person.Ime, person.EGN, person.Suma.toString(2));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

bool RunMassPayment(const FolderDb &Db, int Godina, int Mesec, const TChooseMassPaymentFile &ChooseFile,
                    const TEditSmetki &EditSmetki)
{
    TMassPaymentSelection selection = SelectMassPayments(Db, Godina, Mesec);
    // The loop ends when nobody lacks an account or the clerk answers No. Answering Yes and
    // closing the editor without a change brings the same question back.
    while (!selection.WithoutAccount.isEmpty()) {
        const QString text = QStringLiteral("Следните лица имат сума за превод, но нямат валидна сметка за заплата "
                                            "и няма да бъдат включени във файла:\n%1\n\nДа въведете ли сметките им сега?")
                                 .arg(missingList(selection.WithoutAccount));
        // No does not cancel the payment: the flow goes on without the listed persons.
        if (MessageDlg(text, TMsgDlgType::mtWarning, {mbYes, mbNo}) != mrYes)
            break;
        EditSmetki(selection.WithoutAccount.front().EGN);
        // The month is selected afresh, so that persons whose accounts were just entered move into
        // the payments and the total.
        selection = SelectMassPayments(Db, Godina, Mesec);
    }
    // This can also happen when there are sums to transfer but the clerk left out everyone without
    // an account.
    if (selection.Payments.isEmpty()) {
        // The month is padded to two digits: month 3 of 2024 reads 03.2024.
        ShowWarning(QStringLiteral("Няма плащания по банков път със сметка за заплата за %1.%2.")
                        .arg(Mesec, 2, 10, QLatin1Char('0'))
                        .arg(Godina));
        return false;
    }
    const QString question = QStringLiteral("Във файла за масови плащания влизат %1 превода на обща стойност %2 лв.\n"
                                            "Да бъде ли записан файлът?")
                                 .arg(selection.Payments.size())
                                 .arg(selection.Total.toString(2));
    if (MessageDlg(question, TMsgDlgType::mtConfirmation, {mbYes, mbNo}) != mrYes)
        return false;
    const QString fileName = ChooseFile(MassPaymentFileName(Godina, Mesec));
    if (fileName.isEmpty())
        return false;
    // The file is made from the same selection whose count and total were confirmed, without
    // another read. False is no longer possible from here; a failure can only come out as an
    // exception.
    SaveMassPaymentFile(fileName, MassPaymentBytes(selection.Payments, Godina, Mesec));
    ShowInfo(QStringLiteral("Файлът е записан: %1").arg(QDir::toNativeSeparators(fileName)));
    return true;
}

bool MasPlatClick(QWidget *Parent)
{
    int year = MainForm().Year();
    int month = MainForm().Month();
    if (!TChoosePeriodForm::ChoosePeriod(Parent, year, month))
        return false;
    // The editor callback holds db by reference, which works because RunMassPayment calls it
    // before returning.
    const FolderDb db = DataMod().Db();
    return RunMassPayment(
        db, year, month,
        [Parent](const QString &suggested) {
            return QFileDialog::getSaveFileName(Parent, QStringLiteral("Файл за масови плащания"),
                                                QDir::home().filePath(suggested),
                                                QStringLiteral("Текстови файлове (*.txt)"));
        },
        [Parent, &db](const QString &egn) {
            TSmetkiForm form(db, Parent);
            form.StartWith(egn);
            form.exec();
        });
}
