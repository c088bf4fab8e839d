/*
 * Builds the settings dialog and moves its four values between the edit fields and the ini file.
 * Each show fills the fields from the file; the save button writes them back and only then accepts
 * the dialog, so a caller that sees Accepted can read the new values from the file. Closing it in
 * another way writes nothing.
 */
#include "TConfigForm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "DialogButtons.h"
#include "TCustomWebUpdater.h"
#include "TIniFile.h"

namespace {

const QString Config = QStringLiteral("config");
const QString Server = QStringLiteral("server");
const QString Proxy = QStringLiteral("proxy");

QWidget *labelledPage(QWidget *parent, const QString &first, QWidget *firstControl, const QString &second,
                      QWidget *secondControl)
{
    // Adding the controls to the page's layout makes the page their parent, whatever parent they
    // were created with.
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(first, page));
    layout->addWidget(firstControl);
    layout->addWidget(new QLabel(second, page));
    layout->addWidget(secondControl);
    layout->addStretch();
    return page;
}

} // namespace

TConfigForm::TConfigForm(const QString &iniPath, QWidget *parent) : QDialog(parent), m_iniPath(iniPath)
{
    setWindowTitle(QStringLiteral("Конфигурация"));
    auto *layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    layout->addWidget(m_pages);

    cb_Address = new QComboBox(this);
    cb_Address->setObjectName(QStringLiteral("cb_Address"));
    cb_Address->setEditable(true);
    // A typed address stays in the edit field only; without this policy, Enter would add it to the
    // drop-down list.
    cb_Address->setInsertPolicy(QComboBox::NoInsert);
    cb_Address->setMinimumWidth(320);
    // The known addresses of the service: the built-in one.
    const QString builtIn = TCustomWebUpdater::DefaultServiceUrl();
    // A build without a built-in address gets an empty list rather than a blank entry.
    if (!builtIn.isEmpty())
        cb_Address->addItem(builtIn);
    edt_KlientID = new QLineEdit(this);
    edt_KlientID->setObjectName(QStringLiteral("edt_KlientID"));
    m_pages->addTab(labelledPage(m_pages, QStringLiteral("Адрес на сървъра:"), cb_Address,
                                 QStringLiteral("Потребителски идентификатор:"), edt_KlientID),
                    QStringLiteral("Сървър"));

    edt_ProxyServer = new QLineEdit(this);
    edt_ProxyServer->setObjectName(QStringLiteral("edt_ProxyServer"));
    edt_ProxyPort = new QLineEdit(this);
    edt_ProxyPort->setObjectName(QStringLiteral("edt_ProxyPort"));
    m_pages->addTab(labelledPage(m_pages, QStringLiteral("Адрес:"), edt_ProxyServer, QStringLiteral("Порт:"),
                                 edt_ProxyPort),
                    QStringLiteral("Прокси"));

    // With okAccepts off, closing the dialog is left to btn_SaveClick, which has to save first.
    const DialogButtons buttons =
        NewDialogButtons(this, {.okCaption = QStringLiteral("Запис"), .okName = "btn_Save", .okAccepts = false});
    connect(buttons.ok, &QPushButton::clicked, this, &TConfigForm::btn_SaveClick);
    layout->addLayout(buttons.row);
}

void TConfigForm::showEvent(QShowEvent *event)
{
    // Loading at each show, not in the constructor, drops edits left over from an earlier
    // cancelled use of the same object.
    LoadFromIni();
    m_pages->setCurrentIndex(0);
    QDialog::showEvent(event);
}

void TConfigForm::LoadFromIni()
{
    const TIniFile ini(m_iniPath);
    QString client = ini.ReadString(Config, QStringLiteral("KlientID"), QString());
    // An empty "KlientID" counts like a missing one: "filename" is tried next, and
    // "config-all.txt" stands in when that key is missing.
    if (client.isEmpty())
        client = ini.ReadString(Config, QStringLiteral("filename"), QStringLiteral("config-all.txt"));
    edt_KlientID->setText(client);
    cb_Address->setEditText(
        ini.ReadString(Server, QStringLiteral("CustomURL"), TCustomWebUpdater::DefaultServiceUrl()));
    edt_ProxyServer->setText(ini.ReadString(Proxy, QStringLiteral("server"), QString()));
    edt_ProxyPort->setText(ini.ReadString(Proxy, QStringLiteral("port"), QString()));
}

void TConfigForm::SaveToIni()
{
    TIniFile ini(m_iniPath);
    // The identifier is written to "KlientID" even when it was loaded from "filename". With
    // filename=a.txt and no "KlientID", saving stores KlientID=a.txt, and later loads no longer
    // reach the fallback.
    ini.WriteString(Config, QStringLiteral("KlientID"), edt_KlientID->text());
    ini.WriteString(Server, QStringLiteral("CustomURL"), cb_Address->currentText());
    ini.WriteString(Proxy, QStringLiteral("server"), edt_ProxyServer->text());
    ini.WriteString(Proxy, QStringLiteral("port"), edt_ProxyPort->text());
}

void TConfigForm::btn_SaveClick()
{
    SaveToIni();
    accept();
}
