/*
 * Asks who is sending a firm's data and why, and hands the answers back as a TUploadSender. The
 * constructor fills the fields from the ini file through UploadExchange, and Sender() gathers them
 * again at any moment. The send button runs sendClicked, which checks the answers, stores them in
 * the same ini file and only then accepts. Execute wraps the whole course for a caller that just
 * wants the confirmed values.
 */
#include "TDataUploadForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogButtons.h"
#include "QdMessages.h"

using UploadExchange::TMissingField;
using UploadExchange::TUploadSender;

TDataUploadForm::TDataUploadForm(const QString &iniFileName, QWidget *parent)
    : QDialog(parent), m_iniFileName(iniFileName)
{
    setObjectName(QStringLiteral("DataUploadForm"));
    setWindowTitle(QStringLiteral("Изпращане на данни за проверка"));

    auto *firmCaption = new QLabel(QStringLiteral("Данни на фирма:"), this);
    QFont bold = firmCaption->font();
    bold.setBold(true);
    firmCaption->setFont(bold);
    lbl_Firma = new QLabel(this);
    lbl_Firma->setObjectName(QStringLiteral("lbl_Firma"));
    auto *firmLine = new QHBoxLayout;
    firmLine->addWidget(firmCaption);
    firmLine->addWidget(lbl_Firma, 1);

    edt_Podatel = new QLineEdit(this);
    edt_Podatel->setObjectName(QStringLiteral("edt_Podatel"));
    edt_Telefon = new QLineEdit(this);
    edt_Telefon->setObjectName(QStringLiteral("edt_Telefon"));
    edt_Email = new QLineEdit(this);
    edt_Email->setObjectName(QStringLiteral("edt_Email"));
    edt_Description = new QPlainTextEdit(this);
    edt_Description->setObjectName(QStringLiteral("edt_Description"));
    // Tab moves on to the next control instead of going into the description as a character.
    edt_Description->setTabChangesFocus(true);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Подател/име на кантора:"), edt_Podatel);
    fields->addRow(QStringLiteral("Телефон за контакти:"), edt_Telefon);
    fields->addRow(QStringLiteral("E-mail:"), edt_Email);
    auto *descriptionCaption = new QLabel(QStringLiteral("Описание на проблема:"), this);
    descriptionCaption->setBuddy(edt_Description);

    // The button does not accept by itself, because sendClicked may have to keep the dialog open.
    const DialogButtons buttons = NewDialogButtons(
        this, {.okCaption = QStringLiteral("Изпращане"), .okName = "btn_Send", .okDefault = false, .okAccepts = false});
    btn_Send = buttons.ok;
    btn_Cancel = buttons.cancel;

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(firmLine);
    layout->addLayout(fields);
    layout->addWidget(descriptionCaption);
    layout->addWidget(edt_Description, 1);
    layout->addLayout(buttons.row);
    resize(480, 360);

    connect(btn_Send, &QPushButton::clicked, this, &TDataUploadForm::sendClicked);

    const TUploadSender remembered = UploadExchange::ReadSender(m_iniFileName);
    edt_Podatel->setText(remembered.Podatel);
    edt_Telefon->setText(remembered.Telefon);
    edt_Email->setText(remembered.Email);
    edt_Description->setPlainText(remembered.Description);
}

TDataUploadForm::~TDataUploadForm() = default;

void TDataUploadForm::SetFirmLabel(const QString &text)
{
    lbl_Firma->setText(text);
}

TUploadSender TDataUploadForm::Sender() const
{
    // The values are given by position, so their order must match that of the members of
    // TUploadSender.
    return {edt_Podatel->text(), edt_Telefon->text(), edt_Email->text(), edt_Description->toPlainText()};
}

void TDataUploadForm::sendClicked()
{
    // Taken once, so the values checked are the very ones written.
    const TUploadSender sender = Sender();
    if (const auto missing = UploadExchange::FirstMissingField(sender)) {
        ShowWarning(UploadExchange::MissingFieldWarning(*missing));
        // Anything other than Podatel or Telefon leads to the description. The casts give the
        // three branches the common type that the conditional operator needs.
        QWidget *field = *missing == TMissingField::Podatel   ? static_cast<QWidget *>(edt_Podatel)
                         : *missing == TMissingField::Telefon ? static_cast<QWidget *>(edt_Telefon)
                                                              : static_cast<QWidget *>(edt_Description);
        field->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Stored before the dialog closes, so the next one made with this ini file starts with these
    // answers.
    UploadExchange::WriteSender(m_iniFileName, sender);
    accept();
}

std::optional<TUploadSender> TDataUploadForm::Execute(QWidget *parent, const QString &firmLabel,
                                                      const QString &iniFileName)
{
    TDataUploadForm form(iniFileName, parent);
    form.SetFirmLabel(firmLabel);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    // The form still exists after exec() has returned, so its fields can be read although the
    // window is closed.
    return form.Sender();
}
