#pragma once

#include <functional>

#include <QDialog>

#include "TodayClock.h"

class QLabel;
class QPushButton;
class QStackedWidget;

// The first-run wizard ("Добре дошли!"): four pages shown one at a time, leading to
// the firm settings (page 2) and to the month data of the six months before the
// current one (page 3). The wizard stores nothing itself.
class TStartWizardForm : public QDialog
{
    Q_OBJECT
public:
    // OpenFirmSettings opens the firm settings over the wizard; Today gives the day
    // the six months are counted back from.
    TStartWizardForm(TTodayClock Today, std::function<void(QWidget *parent)> OpenFirmSettings,
                     QWidget *parent = nullptr);

    static constexpr int PageCount = 4;
    // The shown page, 1 to 4.
    int Page() const;
    void SetPage(int Page);

    // "Следващ >>" (on the last page "Край") and "<< Назад".
    void btn_NextClick();
    void btn_BackClick();
    // The links "тук." of pages 2 and 3.
    void btn_FirmaClick();
    void btn_MRZClick();

    QStackedWidget *Pages = nullptr;
    QPushButton *btn_Back = nullptr;
    QPushButton *btn_Next = nullptr;
    QPushButton *btn_Cancel = nullptr;
    QPushButton *btn_Firma = nullptr;
    QPushButton *btn_MRZ = nullptr;

private:
    void showButtons();

    TTodayClock m_today;
    std::function<void(QWidget *parent)> m_openFirmSettings;
};
