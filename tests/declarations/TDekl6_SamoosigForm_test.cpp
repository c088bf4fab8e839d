/*
 * Checks the dialog that picks a year and then one self-insured person of that year. The upper
 * panel takes the year; a valid one locks it and opens the lower panel with the grid of owners.
 * Creating needs a selected row, and Execute hands back its EGN together with the year. The
 * payroll rows in the fixture decide who may appear in the grid.
 */
#include "TDekl6_SamoosigForm.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "ModalDriver.h"
#include "OperatorFixture.h"
#include "PayrollRowBuilder.h"
#include "QStringPrinter.h"

namespace {

class TDekl6SamoosigFormTest : public OperatorFixture
{
protected:
    void SetUp() override
    {
        OperatorFixture::SetUp();
        int nomer = 0;
        // The counter is captured by reference, so each row gets the next number without the
        // callers passing one.
        const auto owner = [&](const QDate &month, const char *egn, const char *familia, int vid = 1) {
            PayrollRowBuilder(month, ++nomer)
                .vid(vid)
                .egn(QString::fromLatin1(egn))
                .set(QStringLiteral("Familia"), QString::fromUtf8(familia))
                .set(QStringLiteral("Iniciali"), QStringLiteral("И.П."))
                .store(db());
        };
        // One person appears in two months of 2010 and must be listed once. The row with vid 2 and
        // the row of 2011 must not be listed for 2010 at all.
        owner(QDate(2010, 3, 1), "7501011232", "ПЕТРОВ");
        owner(QDate(2010, 12, 1), "7501011232", "ПЕТРОВ");
        owner(QDate(2010, 5, 1), "6001011234", "АНГЕЛОВ");
        owner(QDate(2010, 5, 1), "8001011234", "СЛУЖИТЕЛ", 2);
        owner(QDate(2011, 1, 1), "9001011234", "СЛЕДВАЩ");
    }
    static void typeYear(TDekl6_SamoosigForm &form, const QString &year)
    {
        form.YearBox()->selectAll();
        QTest::keyClicks(form.YearBox(), year);
    }
    static QStringList gridRows(TDekl6_SamoosigForm &form)
    {
        QStringList rows;
        const QAbstractItemModel *model = form.Grid()->model();
        // The grid may have no model yet, in which case the result is an empty list. Columns 0 and
        // 2 are the ones whose headers are checked as EGN and family name.
        for (int r = 0; model && r < model->rowCount(); ++r)
            rows << model->index(r, 0).data().toString() + QLatin1Char(' ') + model->index(r, 2).data().toString();
        return rows;
    }
};

TEST_F(TDekl6SamoosigFormTest, TheYearMustBeValidBeforeTheOwnersOfTheYearAreShown)
{
    TDekl6_SamoosigForm form(db(), 2011);
    form.show();
    // The form is given 2011 and proposes the year before it.
    EXPECT_EQ(form.YearBox()->text(), QStringLiteral("2010"));
    EXPECT_FALSE(form.LowerPanel()->isEnabled());

    // 1949 and 2051 are refused as numbers out of range and "20x" as no number. Each refusal keeps
    // the lower panel closed and returns the focus to the year.
    for (const char *year : {"1949", "2051", "20x"}) {
        typeYear(form, QString::fromLatin1(year));
        form.ChooseButton()->click();
        EXPECT_FALSE(form.LowerPanel()->isEnabled()) << year;
        EXPECT_EQ(form.focusWidget(), form.YearBox());
    }
    EXPECT_EQ(sink.texts(), QStringList(3, QStringLiteral("Задайте валидна година")));

    typeYear(form, QStringLiteral("2010"));
    form.ChooseButton()->click();
    EXPECT_TRUE(form.LowerPanel()->isEnabled());
    EXPECT_FALSE(form.UpperPanel()->isEnabled());
    EXPECT_TRUE(form.CreateButton()->isDefault());
    EXPECT_EQ(gridRows(form), (QStringList{QStringLiteral("6001011234 АНГЕЛОВ"), QStringLiteral("7501011232 ПЕТРОВ")}));
    const QAbstractItemModel *model = form.Grid()->model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ЕГН"));
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Фамилия"));
}

TEST_F(TDekl6SamoosigFormTest, CreatingNeedsAChosenOwnerAndHandsBackTheYearAndEgn)
{
    ModalDriver<TDekl6_SamoosigForm> chooser([](TDekl6_SamoosigForm &form) {
        // The fixture has no rows for 2012, so the year is accepted but there is no owner to
        // select.
        typeYear(form, QStringLiteral("2012"));
        form.ChooseButton()->click();
        form.CreateButton()->click();
        EXPECT_EQ(form.focusWidget(), form.Grid());
        // The refused creation leaves the dialog open; without this reject the modal Execute below
        // would not return.
        form.reject();
    });
    // Both variables start with leftover values to show that cancelling resets them to 0 and an
    // empty text.
    int year = 5;
    QString egn = QStringLiteral("x");
    EXPECT_FALSE(TDekl6_SamoosigForm::Execute(year, egn, db()));
    EXPECT_EQ(year, 0);
    EXPECT_EQ(egn, QString());
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Изберете самоосигуряващ се")});

    ModalDriver<TDekl6_SamoosigForm> choosing([](TDekl6_SamoosigForm &form) {
        typeYear(form, QStringLiteral("2010"));
        form.ChooseButton()->click();
        // Row 1 is the second owner of 2010, so the EGN handed back cannot simply be that of the
        // first row.
        form.Grid()->setCurrentIndex(form.Grid()->model()->index(1, 0));
        form.CreateButton()->click();
    });
    EXPECT_TRUE(TDekl6_SamoosigForm::Execute(year, egn, db()));
    EXPECT_EQ(year, 2010);
    EXPECT_EQ(egn, QStringLiteral("7501011232"));
}

} // namespace
