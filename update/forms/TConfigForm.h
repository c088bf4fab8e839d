#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QTabWidget;

// The updater's settings dialog "Конфигурация": the service address and the client's
// identifier on the tab "Сървър", the proxy on the tab "Прокси". Values are stored
// in "qdUpdate.ini" as typed.
class TConfigForm : public QDialog
{
    Q_OBJECT
public:
    explicit TConfigForm(const QString &iniPath, QWidget *parent = nullptr);

    void LoadFromIni();
    void SaveToIni();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void btn_SaveClick();

    QString m_iniPath;
    QTabWidget *m_pages;
    QComboBox *cb_Address;
    QLineEdit *edt_KlientID;
    QLineEdit *edt_ProxyServer;
    QLineEdit *edt_ProxyPort;
};
