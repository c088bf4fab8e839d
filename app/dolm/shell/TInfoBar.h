#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QFrame>
#include <QList>
#include <QString>

#include "TInfoPane.h"

class QAction;
class QLabel;
class QMenu;
class QStackedWidget;
class QToolButton;

// The pages of the information bar, in their order.
enum TInfoPage : int { ipDefault = 0, ipUved, ipObez, ipUdruj, ipExtVedom, ipBankSettings, ipCount };

// The information bar above the payroll grid: a title with the current person's
// name, the label naming the active page, the page menu "Изглед", the refresh,
// close and open buttons, and the six pages in a stack. Each page has its refresh
// routine (InfoPanes). The bar is open (its pages shown, OpenHeight() high) or closed
// (its title only).
class TInfoBar : public QFrame
{
    Q_OBJECT
public:
    // The open bar's height: 135 pixels at a 13-pixel font, grown with the font, so
    // that a page's texts and its row of buttons fit.
    int OpenHeight() const;

    explicit TInfoBar(QWidget *parent = nullptr);
    ~TInfoBar() override;

    // The page's name ("Default"...) and its caption in the page menu.
    static QString PageName(int index);
    static QString PageCaption(int index);

    // Puts the widget of a page into its place of the stack.
    void SetPageWidget(int index, QWidget *page);
    QWidget *PageWidget(int index) const;

    // The refresh routines, one per page in the page order; the page "Default" shows.
    void CreateInfoPanes(const QList<std::function<void()>> &routines);
    void FreeInfoPanes();
    bool HasInfoPanes() const { return !m_infoPanes.empty(); }
    // Runs the routine of the active page, when the list holds one for it.
    void RefreshInfoPane();

    // Switches to the page (a closed bar opens), writes the label, refreshes the page
    // and reports the change.
    void ShowPage(int index);
    int ActivePage() const;

    // Closing a bar that is not open and opening one that is not closed raise their
    // errors and change nothing.
    void CloseBar();
    void OpenBar();
    bool IsOpen() const { return m_open; }

    void SetPersonName(const QString &name);

    QLabel *TitleLabel() const { return lbl_Name; }
    QLabel *PageLabel() const { return lbl_Page; }
    QToolButton *ViewButton() const { return btn_View; }
    QMenu *ViewMenu() const { return m_viewMenu; }
    // The menu's item of a page; BolnListAction: "Болнични листове".
    QAction *PageAction(int index) const { return m_pageActions.value(index); }
    QAction *BolnListAction() const { return m_bolnListAction; }
    QToolButton *RefreshButton() const { return btn_Refresh; }
    QToolButton *CloseButton() const { return btn_Close; }
    QToolButton *OpenButton() const { return btn_Open; }
    QStackedWidget *Pages() const { return nb_InfoPane; }
    QWidget *TitlePanel() const { return pan_Info_Title; }

signals:
    // The active page changed (after it was refreshed).
    void pageChanged(int index);
    // The refresh button was clicked; without a receiver the active page refreshes.
    void refreshRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showState();
    void popupMenu();

    std::vector<std::unique_ptr<TInfoPane>> m_infoPanes;
    bool m_open = true;
    QWidget *pan_Info_Title = nullptr;
    QLabel *lbl_Name = nullptr;
    QLabel *lbl_Page = nullptr;
    QToolButton *btn_View = nullptr;
    QMenu *m_viewMenu = nullptr;
    QList<QAction *> m_pageActions;
    QAction *m_bolnListAction = nullptr;
    QToolButton *btn_Refresh = nullptr;
    QToolButton *btn_Close = nullptr;
    QToolButton *btn_Open = nullptr;
    QStackedWidget *nb_InfoPane = nullptr;
};
