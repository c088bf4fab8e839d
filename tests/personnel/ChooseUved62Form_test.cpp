/*
 * Drives the window that lists notifications under article 62 and links one of them to a person's
 * row. The fixture stores two notifications of one person and one of another, and the tests build
 * the form on a row with chosen flags, click its buttons and then read the list, the row's buffer
 * or the stored tables. Questions are answered by replies queued in the sink and modal dialogs by
 * a driver, so both have to be prepared before the click that needs them. Choosing a notification
 * only edits the row's buffer, while deleting one changes the stored tables at once.
 */
#include "TChooseUved62Form.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "MessageSink.h"
#include "ModalDriver.h"
#include "MonthLock.h"
#include "QStringPrinter.h"
#include "RecordingMessageSink.h"
#include "Uv62Fixture.h"

namespace {

class ChooseUved62FormTest : public Uv62Fixture
{
protected:
    // Notifications of two persons: Иван's contract and termination, Мария's agreement.
    void SetUp() override
    {
        // The base set-up has to run first, since the notifications and the row below are added
        // through its helpers.
        Uv62Fixture::SetUp();
        contract = addNotification({{QStringLiteral("DogNomer"), QStringLiteral("12")}});
        // Fields left out keep the helper's defaults, which is why this notification also belongs
        // to Иван although neither name nor EGN is given. Its date is later than the agreement's,
        // so it is listed first even though it was stored earlier.
        termination = addNotification({{QStringLiteral("TipDoc"), 3}, {QStringLiteral("DogOsnov"), 10},
                                       {QStringLiteral("DogDate"), QStringLiteral("2009-05-01")}});
        // The middle name is null on purpose: the whole name must then come out as "Мария Иванов",
        // with a single space.
        agreement = addNotification({{QStringLiteral("TipDoc"), 2}, {QStringLiteral("EGN"), QStringLiteral("8001011234")},
                                     {QStringLiteral("FirstName"), QStringLiteral("Мария")},
                                     {QStringLiteral("SurName"), QVariant()},
                                     {QStringLiteral("DogDate"), QStringLiteral("2009-04-01")}});
        rowId = addRow(QDate(2009, 6, 1), QStringLiteral("Иван Петров Иванов"), QStringLiteral("7501011234"));
    }
    QList<int> listed(TChooseUved62Form &form)
    {
        // Walks the form's own cursor to the end and rewinds it, so after this call the current
        // notification is the first one listed, whatever was selected before.
        QList<int> ids;
        for (form.List().first(); !form.List().eof(); form.List().next())
            ids << form.List().fieldByName(QStringLiteral("ID")).asInteger();
        form.List().first();
        return ids;
    }
    QString column(TChooseUved62Form &form, const char *name)
    {
        return form.List().fieldByName(QLatin1String(name)).asString();
    }

    RecordingMessageSink sink;
    int contract = 0;
    int termination = 0;
    int agreement = 0;
    int rowId = 0;
};

// One run of the form: the flags it gets, whether its row names a person, and what must show. The
// name becomes the suffix of the test's name, so it has to be unique and free of spaces.
struct FilterCase {
    const char *name;
    Uv62ListFlags flags;
    bool person; // the row has EGN and name
    const char16_t *caption;
    bool filterShown;
    // Positions are used instead of IDs because the cases are built before SetUp has stored
    // anything; the test maps them to IDs and keeps their order, which is compared too.
    QList<int> listed; // 0: contract, 1: termination, 2: agreement
};

class ChooseUved62FilterTest : public ChooseUved62FormTest, public testing::WithParamInterface<FilterCase>
{
};

TEST_P(ChooseUved62FilterTest, CaptionFilterAndRowsFollowTheFlags)
{
    const FilterCase &c = GetParam();
    // Adding a row also moves the fixture's current row to it, so the form below is built on a row
    // without a person.
    if (!c.person)
        addRow(QDate(2009, 6, 1), QStringLiteral(""), QStringLiteral(""));
    TChooseUved62Form form(row, c.flags, TUv62FormServices());
    EXPECT_EQ(form.windowTitle(), QString::fromUtf16(c.caption));
    // isHidden reports an explicit hide. isVisible would be false for any child here, because the
    // form is never shown.
    EXPECT_EQ(!form.FilterGroup()->isHidden(), c.filterShown);
    const int ids[] = {contract, termination, agreement};
    QList<int> expected;
    for (int i : c.listed)
        expected << ids[i];
    EXPECT_EQ(listed(form), expected);
}

// Contracts or agreements win over terminations when both flags are set: uvContractsOnly |
// uvTerminationsOnly gives the caption "договори" and lists just the contract. With uvHideFilter
// the row's person is ignored, so all three are listed and the caption names nobody.
INSTANTIATE_TEST_SUITE_P(
    Flags, ChooseUved62FilterTest,
    testing::Values(
        FilterCase{"person", 0, true, u"Уведомления по чл. 62, ал. 4 от КТ  [за 7501011234 / Иван Петров Иванов]", true,
                   {1, 0}},
        FilterCase{"contracts", uvContractsOnly | uvTerminationsOnly, true,
                   u"Уведомления по чл. 62, ал. 4 от КТ [договори]  [за 7501011234 / Иван Петров Иванов]", true, {0}},
        FilterCase{"agreements", uvAgreementsOnly | uvTerminationsOnly, false,
                   u"Уведомления по чл. 62, ал. 4 от КТ [доп.спор.] ", false, {2}},
        FilterCase{"terminations", uvTerminationsOnly, true,
                   u"Уведомления по чл. 62, ал. 4 от КТ [прекратявания]  [за 7501011234 / Иван Петров Иванов]", true,
                   {1}},
        FilterCase{"rowWithoutPerson", uvViewOnly, false, u"Уведомления по чл. 62, ал. 4 от КТ ", false, {1, 2, 0}},
        FilterCase{"hiddenFilter", uvHideFilter, true, u"Уведомления по чл. 62, ал. 4 от КТ ", false, {1, 2, 0}}),
    [](const testing::TestParamInfo<FilterCase> &info) { return std::string(info.param.name); });

TEST_F(ChooseUved62FormTest, AllShowsEveryNotificationAndHidesTheFilterForGood)
{
    TChooseUved62Form form(row, 0, TUv62FormServices());
    EXPECT_EQ(form.PersonButton()->text(), QStringLiteral("Само за 7501011234 / Иван Петров Иванов"));
    // Before the click the list holds Иван's two notifications; afterwards Мария's agreement
    // appears between them and the person leaves the caption.
    form.AllButton()->click();
    EXPECT_EQ(listed(form), (QList<int>{termination, agreement, contract}));
    EXPECT_TRUE(form.FilterGroup()->isHidden());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Уведомления по чл. 62, ал. 4 от КТ "));
}

TEST_F(ChooseUved62FormTest, CalculatedColumns)
{
    TChooseUved62Form form(row, uvHideFilter, TUv62FormServices());
    // The calculated columns are read from the current record, so each group of expectations first
    // moves the list to its notification.
    form.List().locate({QStringLiteral("ID")}, {contract});
    EXPECT_EQ(column(form, "WholeName"), QStringLiteral("Иван Петров Иванов"));
    EXPECT_EQ(column(form, "TipDocStr"), QStringLiteral("договор № 12"));
    EXPECT_EQ(column(form, "DogOsnovStr"), QStringLiteral("1 - безсрочен трудов договор по чл. 67, ал. 1, т. 1 от КТ"));
    form.List().locate({QStringLiteral("ID")}, {termination});
    EXPECT_EQ(column(form, "TipDocStr"), QStringLiteral("прекратяване"));
    EXPECT_EQ(column(form, "DogOsnovStr"), QStringLiteral("10 - допълнителен трудов договор по чл. 110 от КТ"));
    form.List().locate({QStringLiteral("ID")}, {agreement});
    EXPECT_EQ(column(form, "WholeName"), QStringLiteral("Мария Иванов"));
}

TEST_F(ChooseUved62FormTest, DeletingAfterYesThenNoUnlinksEveryRowOfEveryMonth)
{
    // A control row linked to another notification; its link has to outlive the deletion. The next
    // two rows share the termination but lie in different months, so unlinking just the form's
    // month would be noticed.
    const int other = addRow(QDate(2009, 5, 1), QStringLiteral("Мария"), QStringLiteral("8001011234"), agreement);
    const int linkedMay = addRow(QDate(2009, 5, 1), QStringLiteral("Иван Петров Иванов"),
                                 QStringLiteral("7501011234"), termination);
    const int linkedJune = addRow(QDate(2009, 6, 1), QStringLiteral("Иван Петров Иванов"),
                                  QStringLiteral("7501011234"), termination);
    TChooseUved62Form form(row, 0, TUv62FormServices());
    // The delete button acts on the current record, so the test stops here unless the termination
    // is the one selected.
    ASSERT_EQ(form.CurrentID(), termination);

    // Yes and then Yes to "give up": nothing happens.
    sink.answer(mrYes);
    // The second question asks whether to give up, so its Yes cancels. Only Yes followed by No
    // deletes.
    sink.answer(mrYes);
    form.DeleteButton()->click();
    EXPECT_EQ(rowCount(QStringLiteral("dolmUv62")), 3);

    sink.answer(mrYes);
    sink.answer(mrNo);
    form.DeleteButton()->click();
    // The first two texts belong to the cancelled attempt and are skipped.
    EXPECT_EQ(sink.texts().mid(2), (QStringList{QStringLiteral("Наистина ли желаете да изтриете това уведомление?"),
                                                QStringLiteral("Желаете ли да се откажете?")}));
    EXPECT_EQ(rowCount(QStringLiteral("dolmUv62")), 2);
    EXPECT_EQ(storedUv62OfRow(linkedJune), 0);
    EXPECT_EQ(storedUv62OfRow(linkedMay), 0);
    EXPECT_EQ(storedUv62OfRow(other), agreement);
    EXPECT_EQ(listed(form), QList<int>{contract});
}

TEST_F(ChooseUved62FormTest, FileButtonNeedsRows)
{
    TChooseUved62Form form(row, 0, TUv62FormServices());
    EXPECT_TRUE(form.FileButton()->isEnabled());
    addRow(QDate(2009, 6, 1), QStringLiteral("Никой Никой"), QStringLiteral("1111111111"));
    // This form is built after the new row became current, and that person has no notifications,
    // so its list is empty. The first form keeps the filter it was opened with.
    TChooseUved62Form empty(row, 0, TUv62FormServices());
    EXPECT_EQ(form.FilterGroup()->isHidden(), false);
    EXPECT_TRUE(listed(empty).isEmpty());
    EXPECT_FALSE(empty.FileButton()->isEnabled());
    // Without the printouts their buttons do not show.
    EXPECT_TRUE(empty.PrintButton()->isHidden());
    EXPECT_TRUE(empty.PridPismButton()->isHidden());
}

TEST_F(ChooseUved62FormTest, ExitInViewModeLinksTheRowLikeTheChoice)
{
    TChooseUved62Form form(row, uvViewOnly, TUv62FormServices());
    EXPECT_EQ(form.ChooseButton()->text(), QStringLiteral("Изход"));
    EXPECT_TRUE(form.CancelButton()->isHidden());
    form.ChooseButton()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The choice leaves the row in Edit with the link in its buffer. The stored link is still 0,
    // so posting is left to the caller.
    EXPECT_EQ(row.state(), TDataSetState::Edit);
    EXPECT_EQ(row.fieldByName(QStringLiteral("Uv62")).asInteger(), termination);
    EXPECT_EQ(storedUv62OfRow(rowId), 0);
}

TEST_F(ChooseUved62FormTest, ChoiceLeavesARowOfALockedMonthOrWithoutLinkUntouched)
{
    TChooseUved62Form noLink(row, uvNoLink, TUv62FormServices());
    EXPECT_EQ(noLink.ChooseButton()->text(), QStringLiteral("Избор"));
    EXPECT_FALSE(noLink.CancelButton()->isHidden());
    noLink.ChooseButton()->click();
    // With uvNoLink the choice is made but the row is not even put into Edit.
    EXPECT_EQ(row.state(), TDataSetState::Browse);

    // Locks the month of the form's row. The dialog is still accepted, but the row keeps its link
    // of 0.
    SetMonthLock(db(), true, QDate(2009, 6, 1));
    TChooseUved62Form locked(row, 0, TUv62FormServices());
    locked.ChooseButton()->click();
    EXPECT_EQ(locked.result(), QDialog::Accepted);
    EXPECT_EQ(row.state(), TDataSetState::Browse);
    EXPECT_EQ(row.fieldByName(QStringLiteral("Uv62")).asInteger(), 0);
}

TEST_F(ChooseUved62FormTest, ChooseUv62GivesTheIdZeroForAnEmptyListOrMinusOne)
{
    // The call blocks in a modal dialog, so the driver has to exist before it and does the click
    // from inside.
    auto choose = [this](const char *button, Uv62ListFlags flags) {
        ModalDriver<TChooseUved62Form> driver([button](TChooseUved62Form &form) {
            (QByteArray(button) == "choose" ? form.ChooseButton() : form.CancelButton())->click();
        });
        return TChooseUved62Form::ChooseUv62(row, flags);
    };
    EXPECT_EQ(choose("choose", uvNoLink), termination);
    EXPECT_EQ(choose("cancel", uvNoLink), -1);
    // Иван has no agreement, so the list is empty and choosing gives 0, which callers can tell
    // from the -1 of a cancel.
    EXPECT_EQ(choose("choose", uvNoLink | uvAgreementsOnly), 0);
    EXPECT_EQ(row.state(), TDataSetState::Browse);
}

TEST_F(ChooseUved62FormTest, NewAndEditReloadAndKeepTheNotification)
{
    TChooseUved62Form form(row, 0, TUv62FormServices());
    {
        // The braces end this driver's life before the second one is created for the edit. The
        // click on New returns only after the entry window has closed.
        ModalDriver<TEnterUved62Form> driver([](TEnterUved62Form &entry) {
            entry.Uv62().fieldByName(QStringLiteral("DogDate")).setAsDate(QDate(2009, 6, 2));
            entry.Uv62().fieldByName(QStringLiteral("ID_NKPD")).setAsString(QStringLiteral("24110001"));
            entry.SaveButton()->click();
        });
        form.NewButton()->click();
        // Stops the test if the entry window never opened, since the highest ID read next would
        // then be an old notification.
        ASSERT_TRUE(driver.ran());
    }
    const int added = scalar(QStringLiteral("select max(ID) from dolmUv62")).toInt();
    // Dated 2009-06-02, the new notification comes before the termination of 2009-05-01.
    EXPECT_EQ(listed(form), (QList<int>{added, termination, contract}));
    // The new notification is linked to the row.
    EXPECT_EQ(row.fieldByName(QStringLiteral("Uv62")).asInteger(), added);

    form.List().locate({QStringLiteral("ID")}, {contract});
    {
        ModalDriver<TEnterUved62Form> driver([](TEnterUved62Form &entry) {
            entry.Uv62().fieldByName(QStringLiteral("DogNomer")).setAsString(QStringLiteral("99"));
            entry.SaveButton()->click();
        });
        form.EditButton()->click();
        ASSERT_TRUE(driver.ran());
    }
    // The contract is last in the list, so this shows that the reload after an edit returns to the
    // same notification and not to the first.
    EXPECT_EQ(form.CurrentID(), contract);
    EXPECT_EQ(column(form, "TipDocStr"), QStringLiteral("договор № 99"));
}

} // namespace
