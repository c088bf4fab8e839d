#pragma once

#include <QDialog>
#include <QTimer>

#include "IFirmChooser.h"
#include "TFirmList.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

// The firm folder chooser "Избор на фирма": the firms of the program folder with a
// search box, and the path edit whose text the caller reads on OK.
class TDanniForm : public QDialog
{
    Q_OBJECT
public:
    explicit TDanniForm(QWidget *parent = nullptr);

    // The chosen folder: the text of the path edit.
    QString Path() const;

    // Reads the firm list afresh (done when the window is shown).
    void FillFirmList();
    // Filters the firms by the search text now (what the search timer does).
    void ApplyFilter();
    // Selects the firm of the current match in the firm list and fills the path.
    void SelectFromFiltered();
    // True while the search box is flashing red.
    bool IsFlashing() const { return m_flashing; }

    QLineEdit *edt_Grep = nullptr;
    QListWidget *lb_Danni = nullptr;
    QListWidget *lb_Filtered = nullptr;
    QLineEdit *Edit1 = nullptr;
    QToolButton *sb1 = nullptr;
    QPushButton *btn_Ok = nullptr;
    QPushButton *btn_Cancel = nullptr;
    QTimer Grep_Timer;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void lb_DanniClick(int row);
    void btn_OkClick();
    void sb1Click();
    void flash();
    static void moveSelection(QListWidget *list, int step);

    TFirmList m_list;
    bool m_flashing = false;
};

// The chooser of the data module: shows TDanniForm modally.
class TDanniFormChooser final : public IFirmChooser
{
public:
    bool choose(QString &path) override;
};
