#pragma once

#include <exception>
#include <functional>
#include <memory>

#include <QString>
#include <QWidget>

#include "IUpdateView.h"

class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class TMarqueeProgressBar;
class TWebUpdater;

namespace QdUpdate {

// The updater's main window: starts an update of the program folder and shows its
// progress (status, bar, the files of the run, the speed and the readme). Ctrl+K or
// Ctrl with the keypad plus opens the settings dialog while no run is going on.
class TMainForm : public QWidget, public IUpdateView
{
    Q_OBJECT
public:
    // Settings of each run's updater that the program leaves at their defaults
    // (the error-log folder, the clock, the waits).
    using UpdaterSetup = std::function<void(TWebUpdater &)>;

    // programDir: the folder to update (with a final separator); statusFolder: the
    // folder of "qdUpdate.status".
    TMainForm(const QString &programDir, const QString &statusFolder, UpdaterSetup setup = {},
              QWidget *parent = nullptr);
    ~TMainForm() override;

    static QString Caption() { return QStringLiteral("Велмора Актуализация"); }

    void LoadUpdaterConfig();
    void WriteNoNewStatus();
    const QString &ListName() const { return m_listName; }
    const QString &CustomUrl() const { return m_customUrl; }
    const QString &ProxyServer() const { return m_proxyServer; }
    int ProxyPort() const { return m_proxyPort; }
    bool IsRunning() const { return m_updater != nullptr; }

    // IUpdateView
    bool has(Part part) const override;
    void setStatusText(const QString &text) override;
    void setStatusVisible(bool visible) override;
    void setBarMarquee(bool on) override;
    void setBarMaximum(qint64 maximum) override;
    void setBarPosition(qint64 position) override;
    void setBarVisible(bool visible) override;
    void clearFiles() override;
    void addFile(const QString &text) override;
    void selectFile(int index) override;
    void tickFile(int index) override;
    void setFilesVisible(bool visible) override;
    void setReadmeText(const QString &text) override;
    void setReadmeVisible(bool visible) override;
    void setSpeedText(const QString &text) override;
    void processEvents() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *buildLeftPanel();
    void btn_UpdateClick();
    void btn_ExitClick();
    // Adds the failure's message, under the time, to the log box and shows it; a
    // cancelled run leaves nothing.
    void logFailure(std::exception_ptr failure);
    void UpdateListClickCheck(QListWidgetItem *item);
    void showConfigForm();
    QString iniPath() const;

    QString m_programDir;
    QString m_statusFolder;
    UpdaterSetup m_setup;
    QString m_listName;
    QString m_customUrl;
    QString m_proxyServer;
    int m_proxyPort = 8080;
    std::unique_ptr<TWebUpdater> m_updater;
    bool m_captionSet = false;
    bool m_programTicks = false;
    bool m_closeRequested = false;
    bool m_memoHoldsLog = false;

    QLabel *Label1;
    QLabel *lbl_Status;
    QLabel *lbl_Speed;
    TMarqueeProgressBar *ProgressBar;
    QFrame *m_bevel;
    QListWidget *UpdateList;
    QPlainTextEdit *memo_readme;
    QPushButton *btn_Update;
    QPushButton *btn_Exit;
};

} // namespace QdUpdate
