// The panes docked beside the payroll sheet and the window's benefits dataset.

#include <QDockWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include "DataSetModel.h"
#include "MainFormFixture.h"

namespace {

class MainFormDockTest : public MainFormFixture
{
};

} // namespace

TEST_F(MainFormDockTest, ADockFollowsTheSheetAndItsCloseBoxHidesItUntilTheSheetOpensAgain)
{
    showForm();
    auto *dock = new QDockWidget(QStringLiteral("Обезщетения"), form.get());
    // A view over the window's benefits dataset: the window frees it before the dataset.
    auto *view = new QTableView(dock);
    view->setModel(new DataSetModel(form->ObezDataset(), view));
    dock->setWidget(view);
    form->AddSheetDock(dock);
    EXPECT_EQ(form->dockWidgetArea(dock), Qt::RightDockWidgetArea);
    EXPECT_FALSE(dock->isVisible()) << "the start page";
    EXPECT_FALSE(form->Udrujka());

    openSheet(6);
    EXPECT_TRUE(dock->isVisible());

    dock->close();
    form->SetMonth(7);
    EXPECT_FALSE(dock->isVisible()) << "closed by the clerk, a month switch keeps it hidden";

    form->EndEntryClick();
    EXPECT_FALSE(dock->isVisible());
    openSheet(5);
    EXPECT_TRUE(dock->isVisible()) << "shown with the sheet again";
    form->EndEntryClick();
    EXPECT_FALSE(dock->isVisible());
}

TEST_F(MainFormDockTest, ADockAddedWhileTheSheetIsShownIsShown)
{
    openSheet(6);
    auto *dock = new QDockWidget(QStringLiteral("Обезщетения"), form.get());
    form->AddSheetDock(dock);
    EXPECT_TRUE(dock->isVisible());
}
