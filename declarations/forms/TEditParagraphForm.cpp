/*
 * Edits the recipient data of a single dolmParagraphs row held in the form's own dataset. The
 * binder moves the name and IBAN between the widgets and that row, while the bank is kept as
 * BankaID and shown through a separate lookup in dolmBanki. Changing the bank posts the row
 * immediately; the other edits wait for confirmation, which checks the row before posting it.
 * Every way of rejecting the dialog passes through the override that cancels an open edit.
 */
#include "TEditParagraphForm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "PlatBankRules.h"
#include "PlatDialogParts.h"
#include "QdMessages.h"
#include "SlotGuard.h"
#include "TDataMod.h"
#include "TIzborBanki.h"
#include "UpperCaseValidator.h"

// m_binder is built from m_row, so m_row has to stay declared before it in the class.
TEditParagraphForm::TEditParagraphForm(const FolderDb &Db, const QString &Code, QWidget *parent)
    : QDialog(parent), m_db(Db), m_row(Db), m_binder(m_row)
{
    setWindowTitle(QStringLiteral("Редактиране"));
    m_row.setLiveQuery(QStringLiteral("dolmParagraphs"), QStringLiteral("Paragraph = ?"), {Code});
    m_row.open();

    auto *form = new QFormLayout;
    // Adds a captioned label row and returns the label, so the caller can keep it or adjust it
    // further. Captions go through fromUtf8 because they hold Cyrillic text, which fromLatin1
    // would garble.
    auto label = [this, form](const char *name, const char *caption, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        form->addRow(QString::fromUtf8(caption), l);
        return l;
    };
    label("lbl_Paragraph", "Параграф:", ParagraphWithoutDollar(Code));
    label("lbl_Desc", "Получател:", m_row.fieldByName(QStringLiteral("Desc")).asString())->setWordWrap(true);
    edt_Poluch = new QLineEdit(this);
    edt_Poluch->setObjectName(QStringLiteral("edt_Poluch"));
    edt_Poluch->setMinimumWidth(300);
    form->addRow(QString(), edt_Poluch);
    m_binder.bindText(edt_Poluch, QStringLiteral("Poluch"));
    lbl_Bank = label("lbl_Bank", "Име на банката:", QString());
    lbl_BIC = label("lbl_BIC", "Банков код (BIC):", QString());
    cb_IBAN = new QComboBox(this);
    cb_IBAN->setObjectName(QStringLiteral("cb_IBAN"));
    cb_IBAN->setEditable(true);
    // The listed IBANs are only suggestions: the box accepts other text, and NoInsert keeps Enter
    // from adding that text to the list.
    cb_IBAN->setInsertPolicy(QComboBox::NoInsert);
    cb_IBAN->addItems(OtherRecipientIbans(Db, Code));
    cb_IBAN->lineEdit()->setValidator(new UpperCaseValidator(cb_IBAN));
    form->addRow(QStringLiteral("IBAN:"), cb_IBAN);
    m_binder.bindComboText(cb_IBAN, QStringLiteral("IBAN"));

    btn_Bank = new QPushButton(QStringLiteral("Смяна на банката"), this);
    btn_Bank->setObjectName(QStringLiteral("btn_Bank"));
    connect(btn_Bank, &QPushButton::clicked, this, [this] { RunGuarded([this] { changeBank(); }); });
    QDialogButtonBox *buttons = AddOkCancel(this, [this] { okClicked(); }, btn_OK);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(btn_Bank, 0, Qt::AlignLeft);
    layout->addWidget(buttons);
    // Filling an empty combo box makes its first item current, so the load has to come after
    // addItems for the row's own IBAN to replace that suggestion.
    m_binder.load();
    showBank();
}

TEditParagraphForm::~TEditParagraphForm() = default;

// Looks the bank up afresh by the row's BankaID, so it must be called again after that field
// changes. An ID that matches no bank blanks both labels.
void TEditParagraphForm::showBank()
{
    QSqlQuery q = m_db.exec(QStringLiteral("select Ime, Klon, BIC from dolmBanki where ID = ?"),
                            {m_row.fieldByName(QStringLiteral("BankaID")).asInteger()});
    const bool found = q.next();
    lbl_Bank->setText(found ? BankFullName(q.value(0).toString(), q.value(1).toString()) : QString());
    lbl_BIC->setText(found ? q.value(2).toString() : QString());
}

void TEditParagraphForm::changeBank()
{
    const int id = ChooseBankId(this);
    if (id == 0)
        return;
    // The boxes are committed first so that the post below writes the typed name and IBAN together
    // with the new bank. Rejecting the dialog later drops only what was changed after this post.
    m_binder.commit();
    m_row.fieldByName(QStringLiteral("BankaID")).setAsInteger(id);
    m_row.post();
    showBank();
}

void TEditParagraphForm::okClicked()
{
    // The check below reads the IBAN from the row and not from the combo box, so the typed text
    // must be committed first.
    m_binder.commit();
    bool ibanRefused = false;
    const QString warning = CheckRecipient(m_db, m_row.fieldByName(QStringLiteral("BankaID")).asInteger(),
                                           m_row.fieldByName(QStringLiteral("IBAN")).asString(), ibanRefused);
    if (!warning.isEmpty()) {
        ShowWarning(warning);
        // Only a refused IBAN moves the focus; a warning about the bank leaves it where it was.
        if (ibanRefused)
            cb_IBAN->setFocus();
        return;
    }
    // In Browse state there is no open edit to write, so the post is skipped and the dialog just
    // closes.
    if (m_row.state() != TDataSetState::Browse)
        m_row.post();
    accept();
}

// Qt calls this for Escape and for closing the window as well, so the pending edit is cancelled on
// those paths too.
void TEditParagraphForm::reject()
{
    if (m_row.state() != TDataSetState::Browse)
        m_row.cancel();
    QDialog::reject();
}

bool EditParagraph(QWidget *Parent, const QString &Code)
{
    TEditParagraphForm editor(DataMod().Db(), Code, Parent);
    return editor.exec() == QDialog::Accepted;
}
