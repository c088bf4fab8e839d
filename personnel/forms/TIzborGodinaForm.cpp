/*
 * Asks for a year in a modal dialog and returns it through ChooseGodina. The text in the field and
 * the accepted year are kept apart: SetGodina fills only the field, and m_godina changes only when
 * chooseClick finds the text in range.
 */
#include "TIzborGodinaForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "MessageSink.h"
#include "QdValues.h"

TIzborGodinaForm::TIzborGodinaForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Избор на година"));
    auto *label = new QLabel(QStringLiteral("Година:"), this);
    edt_Godina = new QLineEdit(this);
    edt_Godina->setObjectName(QStringLiteral("edt_Godina"));
    edt_Godina->setMaxLength(5);
    // Limits the typing to digits; the range is checked when the button is pressed.
    edt_Godina->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), edt_Godina));
    edt_Godina->setFixedWidth(edt_Godina->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
    label->setBuddy(edt_Godina);
    btn_Izbor = new QPushButton(QStringLiteral("Избор"), this);
    btn_Izbor->setObjectName(QStringLiteral("btn_Izbor"));
    // Enter in the field presses this button.
    btn_Izbor->setDefault(true);

    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(edt_Godina);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(btn_Izbor, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btn_Izbor, &QPushButton::clicked, this, &TIzborGodinaForm::chooseClick);
}

TIzborGodinaForm::~TIzborGodinaForm() = default;

int TIzborGodinaForm::ChooseGodina(int DefaultYear, QWidget *parent)
{
    TIzborGodinaForm form(parent);
    form.SetGodina(DefaultYear);
    return form.exec() == QDialog::Accepted ? form.Godina() : 0;
}

void TIzborGodinaForm::SetGodina(int Godina)
{
    edt_Godina->setText(QString::number(Godina));
    // Selected whole, so the first digit typed replaces the prefilled year.
    edt_Godina->selectAll();
}

void TIzborGodinaForm::chooseClick()
{
    int value = 0;
    // On failure the dialog stays open and m_godina is untouched: "1997" brings the message,
    // "1998" is accepted.
    if (!TextToWholeNumberIn(edt_Godina->text(), 1998, 2050, value)) {
        MessageSink().messageBox(QStringLiteral("Въведете коректна дата"), TMsgDlgType::mtCustom, {mbOK}, 0);
        edt_Godina->setFocus();
        return;
    }
    m_godina = value;
    accept();
}
