/*
 * Edits one of several authorised persons and two authorisers, each as a block of eleven line
 * edits. The boxes, the captions, UplnFieldNames and the fields reached by UplnField share one
 * index, so their order has to change together. m_shownLice tells whose data the person boxes
 * hold, and so where they are written when another person is chosen or the form is accepted. The
 * authorisers are written on acceptance only.
 */
#include "TProtokConfigForm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "EQdException.h"
#include "QdMessages.h"
#include "UplnLice.h"

namespace {

// The labels of the eleven boxes, in the order of UplnFieldNames.
const std::array<const char16_t *, 11> &labels()
{
    static const std::array<const char16_t *, 11> texts{
        u"Име:", u"Държава:", u"Гр/с.:", u"ул./ж.к.:", u"№ /бл.,вх.,ап.:", u"Община:",
        u"Област:", u"Притежаващ ЛК №:", u"Издадена на:", u"от:", u"ЕГН:"};
    return texts;
}

} // namespace

TProtokConfigForm::TProtokConfigForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Данни за протокол"));
    auto *layout = new QVBoxLayout(this);
    // The authorised person beside the authorisers, so the form fits a small screen.
    auto *persons = new QHBoxLayout;

    auto *upalnomoshten = new QGroupBox(QStringLiteral(" УПЪЛНОМОЩЕН "), this);
    auto *frame = new QVBoxLayout(upalnomoshten);
    cb_Lice = new QComboBox(upalnomoshten);
    cb_Lice->setObjectName(QStringLiteral("cb_Lice"));
    // The combo index is used as the person index and counts from 0, so "Лице 1" is person 0.
    for (int i = 1; i <= UplnLiceCount; ++i)
        cb_Lice->addItem(QStringLiteral("Лице ") + QString::number(i));
    frame->addWidget(cb_Lice);
    frame->addWidget(newPersonBoxes(m_lice, QStringLiteral("edt_Lice")));
    persons->addWidget(upalnomoshten);

    pc_Upalnomoshtiteli = new QTabWidget(this);
    pc_Upalnomoshtiteli->addTab(newPersonBoxes(m_first, QStringLiteral("edt_Upln1")),
                                QStringLiteral("Упълномощител 1"));
    pc_Upalnomoshtiteli->addTab(newPersonBoxes(m_second, QStringLiteral("edt_Upln2")),
                                QStringLiteral("Упълномощител 2"));
    persons->addWidget(pc_Upalnomoshtiteli);
    layout->addLayout(persons);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Добре"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Отказ"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    TUplnInfo lice;
    // The :: is needed here and below, since the class has static functions of the same names.
    m_shownLice = ::ReadUplnLice(lice, -1);
    cb_Lice->setCurrentIndex(m_shownLice);
    show(m_lice, lice);
    show(m_first, ReadUplnAuthoriser(1));
    show(m_second, ReadUplnAuthoriser(2));
    // Connected last, because filling the combo and setting its first index could otherwise call
    // liceChosen.
    connect(cb_Lice, &QComboBox::currentIndexChanged, this, &TProtokConfigForm::liceChosen);
}

QWidget *TProtokConfigForm::newPersonBoxes(TUplnEdits &edits, const QString &prefix)
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    for (int i = 0; i < int(edits.size()); ++i) {
        edits[i] = new QLineEdit(page);
        edits[i]->setObjectName(prefix + UplnFieldNames[i].toString());
        edits[i]->setMinimumWidth(260);
        form->addRow(QString::fromUtf16(labels()[i]), edits[i]);
    }
    return page;
}

TUplnInfo TProtokConfigForm::shown(const TUplnEdits &edits)
{
    TUplnInfo info;
    for (int i = 0; i < int(edits.size()); ++i)
        UplnField(info, i) = edits[i]->text();
    return info;
}

void TProtokConfigForm::show(TUplnEdits &edits, const TUplnInfo &info)
{
    for (int i = 0; i < int(edits.size()); ++i)
        edits[i]->setText(UplnField(info, i));
}

// Going from index 0 to 3 stores the boxes as person 0, reads and shows person 3, then writes that
// person back unchanged, because a write is what makes a person the one chosen last. The old index
// must be used before the read overwrites it. No selection (-1) or the person already shown
// changes nothing.
void TProtokConfigForm::liceChosen(int index)
{
    if (index < 0 || index == m_shownLice)
        return;
    try {
        ::WriteUplnLice(shown(m_lice), m_shownLice);
        TUplnInfo lice;
        m_shownLice = ::ReadUplnLice(lice, index);
        show(m_lice, lice);
        ::WriteUplnLice(lice, m_shownLice);
    } catch (const EQdException &e) {
        ShowError(e.message());
    }
}

// QDialog::accept runs only after both writes; when one throws EQdException, the message is shown
// and the dialog stays open with its boxes.
void TProtokConfigForm::accept()
{
    try {
        ::WriteUplnLice(shown(m_lice), m_shownLice);
        WriteUplnAuthorisers(shown(m_first), shown(m_second));
    } catch (const EQdException &e) {
        ShowError(e.message());
        return;
    }
    QDialog::accept();
}

bool TProtokConfigForm::Execute(TUplnInfo &Authoriser1, TUplnInfo &Authoriser2, TUplnInfo &AuthorisedPerson,
                                QWidget *parent)
{
    // The boxes are read while form still exists, and the three arguments stay untouched unless it
    // was accepted.
    TProtokConfigForm form(parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    Authoriser1 = form.Authoriser1();
    Authoriser2 = form.Authoriser2();
    AuthorisedPerson = form.AuthorisedPerson();
    return true;
}

// Forwards to the global function; without the :: it would call itself without end.
int TProtokConfigForm::ReadUplnLice(TUplnInfo &Info, int Index)
{
    return ::ReadUplnLice(Info, Index);
}

void TProtokConfigForm::WriteUplnLice(const TUplnInfo &Info, int Index)
{
    ::WriteUplnLice(Info, Index);
}
