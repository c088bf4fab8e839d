#pragma once

#include <optional>

#include <QDialog>
#include <QString>

#include "UploadExchange.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Изпращане на данни за проверка": who sends the firm's data, how to reach the
// sender and what the problem is. The answers come from section UPLOAD of the ini
// file when the dialog is made and are written back only when it is confirmed with
// "Изпращане" after its checks; "Отказ" and Esc write nothing.
class TDataUploadForm : public QDialog
{
    Q_OBJECT
public:
    TDataUploadForm(const QString &iniFileName, QWidget *parent = nullptr);
    ~TDataUploadForm() override;

    void SetFirmLabel(const QString &text);
    // The values as they stand in the fields.
    UploadExchange::TUploadSender Sender() const;

    // Shows the dialog with the firm line; the confirmed values, nothing on Cancel.
    static std::optional<UploadExchange::TUploadSender> Execute(QWidget *parent, const QString &firmLabel,
                                                                const QString &iniFileName);

    QLabel *FirmLabel() const { return lbl_Firma; }
    QLineEdit *PodatelEdit() const { return edt_Podatel; }
    QLineEdit *TelefonEdit() const { return edt_Telefon; }
    QLineEdit *EmailEdit() const { return edt_Email; }
    QPlainTextEdit *DescriptionEdit() const { return edt_Description; }
    QPushButton *SendButton() const { return btn_Send; }
    QPushButton *CancelButton() const { return btn_Cancel; }

private:
    void sendClicked();

    QString m_iniFileName;
    QLabel *lbl_Firma = nullptr;
    QLineEdit *edt_Podatel = nullptr;
    QLineEdit *edt_Telefon = nullptr;
    QLineEdit *edt_Email = nullptr;
    QPlainTextEdit *edt_Description = nullptr;
    QPushButton *btn_Send = nullptr;
    QPushButton *btn_Cancel = nullptr;
};
