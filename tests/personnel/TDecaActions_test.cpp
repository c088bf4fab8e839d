/*
 * Runs TDecaActions on a real test database and checks the three places an action can leave
 * traces: the stored rows, the messages and the state of the payroll row. A test stores children
 * and benefits, builds the actions with a scripted child dialog or none, queues the answers to the
 * questions in the sink, calls the action and then reads the tables with plain SQL. Answers must
 * be queued before the call that asks for them, in the order of the questions. After success the
 * payroll row is expected in edit, and after a refusal, cancel or failure in browse.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "DecaFixture.h"
#include "EQdException.h"
#include "FakeObezEditDialog.h"
#include "MessageSink.h"
#include "QdDates.h"
#include "TDecaActions.h"

namespace {

using Kind = RecordingMessageSink::Kind;

class DecaActionsTest : public DecaFixture
{
protected:
    // A dialog that records the values shown and answers with the given ones.
    TDecaActions::DeteDialog answering(const TDeteValues &answer, bool confirm = true)
    {
        // The answer and the flag are captured by value because the callback runs long after the
        // arguments of this call are gone. The fixture is captured by pointer, so the actions must
        // not outlive the test.
        return [this, answer, confirm](TDeteValues &values) {
            ++dialogs;
            // Copied before the values are overwritten, so a test sees what the action offered and
            // not what the dialog answered.
            shown = values;
            if (confirm)
                values = answer;
            // On a refusal the values go back untouched, and only the result tells the action to
            // drop them.
            return confirm;
        };
    }

    // The birth date is derived as ten days after the leave starts: a leave from 2011-02-01 gives
    // a birth on 2011-02-11.
    static TDeteValues child(const QDate &first, const QDate &last, const char *nomer = "2")
    {
        TDeteValues values;
        values.OtpuskaOt = first;
        values.OtpuskaDo = last;
        values.BirthDate = first.addDays(10);
        values.MalkoDete = true;
        values.Nomer = QString::fromLatin1(nomer);
        return values;
    }

    // Counts the dialogs opened over the whole test, for all actions together. Zero proves that an
    // action stopped before it asked for values.
    int dialogs = 0;
    TDeteValues shown;
};

TEST_F(DecaActionsTest, NewChildIsStoredForTheRowsPersonAndTheRowRecomputed)
{
    TDecaActions actions(deca, view, host.Engine(), answering(child(QDate(2011, 2, 1), QDate(2012, 3, 16), "2")));
    // Leaves an unposted change on the payroll row, so the test can tell whether NewDete posts it
    // or loses it.
    rows.edit();
    rows.fieldByName(QStringLiteral("Vuznagr")).setValue(1200);

    ASSERT_TRUE(actions.NewDete());

    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(shown.EditMode);
    // A new child starts with the empty date, while an edit starts with the stored one.
    EXPECT_EQ(shown.OtpuskaOt, EmptyDate());
    // The pending change was posted before the dialog.
    EXPECT_EQ(stored(employee, QStringLiteral("Vuznagr")).toDouble(), 1200.0);
    ASSERT_EQ(children(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select Sluj_EGN from dolmDeca")).toString(), QString::fromLatin1(s_egn));
    EXPECT_EQ(scalar(QStringLiteral("select DeteNomer from dolmDeca")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select V_Otpuska_Do from dolmDeca")).toString(), QStringLiteral("2012-03-16"));
    // The answer fills only the leave and birth dates. This date column then ends as 1899-12-30
    // and not as null.
    EXPECT_EQ(scalar(QStringLiteral("select Mai4_End from dolmDeca")).toString(), QStringLiteral("1899-12-30"));
    EXPECT_EQ(deca.recordCount(), 1);
    // Recomputed and left in edit for the window to post.
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(DecaActionsTest, EveryActionIsRefusedInALockedMonth)
{
    // A child and a benefit are present so that the lock is the only reason to refuse. Without a
    // child, EditDete and DeleteDete would return false anyway.
    const int id = storeChild(QDate(2011, 2, 1), QDate(2012, 3, 16));
    storeBirthBenefit(march, id);
    host.locked = true;
    TDecaActions actions(deca, view, host.Engine(), answering(child(QDate(2011, 1, 1), QDate(2012, 2, 1))));

    EXPECT_FALSE(actions.NewDete());
    EXPECT_FALSE(actions.EditDete());
    EXPECT_FALSE(actions.DeleteDete());
    EXPECT_FALSE(actions.BolnZaRajdane());

    EXPECT_EQ(dialogs, 0);
    // Four calls give four identical warnings: each action checks the lock for itself and none
    // passes silently.
    EXPECT_EQ(sink.texts(Kind::Box), QStringList(4, s_lockWarning));
    EXPECT_EQ(children(), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from dolmObez")), 1);
    // The scripted dialog would have stored 2011-01-01, so the old date shows that its answer
    // never reached the table.
    EXPECT_EQ(scalar(QStringLiteral("select V_Otpuska_Ot from dolmDeca")).toString(), QStringLiteral("2011-02-01"));
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
}

TEST_F(DecaActionsTest, EditShowsTheChildInEditModeAndStoresTheChange)
{
    storeChild(QDate(2011, 2, 1), QDate(2012, 3, 16), 1);
    // Both dates and the number differ from the stored ones, so the old values in shown cannot be
    // mistaken for the answer.
    TDecaActions actions(deca, view, host.Engine(), answering(child(QDate(2011, 2, 3), QDate(2012, 3, 18), "4")));

    ASSERT_TRUE(actions.EditDete());

    EXPECT_TRUE(shown.EditMode);
    EXPECT_EQ(shown.OtpuskaOt, QDate(2011, 2, 1));
    EXPECT_EQ(shown.Nomer, QStringLiteral("1"));
    EXPECT_TRUE(shown.MalkoDete);
    // Still one child: the edit updates the row in place and does not insert a second one.
    EXPECT_EQ(children(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select DeteNomer from dolmDeca")).toInt(), 4);
    EXPECT_EQ(scalar(QStringLiteral("select V_Otpuska_Ot from dolmDeca")).toString(), QStringLiteral("2011-02-03"));
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
}

TEST_F(DecaActionsTest, CancelledDialogsAndEmptyTablesChangeNothing)
{
    TDecaActions refused(deca, view, host.Engine(), answering(child(QDate(2011, 2, 1), QDate(2012, 3, 16)), false));
    EXPECT_FALSE(refused.NewDete());
    EXPECT_FALSE(refused.EditDete());    // no child: no dialog
    EXPECT_FALSE(refused.DeleteDete());  // no child: no question
    // NewDete alone opened the dialog. EditDete would have made the count two.
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(children(), 0);
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_TRUE(sink.texts().isEmpty());
}

TEST_F(DecaActionsTest, DeleteRemovesTheShownMonthsTiedBenefitAndTheChildTogether)
{
    const int id = storeChild(QDate(2011, 2, 1), QDate(2012, 3, 16));
    const int other = storeChild(QDate(2011, 3, 5), QDate(2012, 4, 17), 2);
    // The other child's benefit comes first: an untied lookup would find it.
    storeBirthBenefit(march, other);
    const int march_ = storeBirthBenefit(march, id);
    // The February benefit needs a payroll row of its own month, tied to the same child, to show
    // that the deletion is limited to the month on screen.
    const int februaryRow = storeRow(QDate(2011, 2, 1), 1);
    const int february = storeBirthBenefit(QDate(2011, 2, 1), id, februaryRow);
    // DeleteDete works on the current child, so the cursor is put on the first one, which is the
    // one expected to go.
    deca.first();
    // No child dialog is given because deletion asks its question through the message sink.
    TDecaActions actions(deca, view, host.Engine(), {});
    sink.answer(mrYes);

    ASSERT_TRUE(actions.DeleteDete());

    // A fatal check, since the next lines index the first message. It allows for further messages
    // after the question.
    ASSERT_GE(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].kind, Kind::Dialog);
    EXPECT_EQ(sink.messages()[0].type, TMsgDlgType::mtWarning);
    EXPECT_EQ(sink.messages()[0].text, TDecaActions::DeleteQuestion());
    // Comparing with DeleteQuestion() alone would accept any wording, so the start of the text is
    // pinned as well, with its line breaks in this exact order.
    EXPECT_TRUE(sink.messages()[0].text.startsWith(QStringLiteral("Внимание!!!  \n\r\n\r")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from dolmDeca where ID = ?"), {id}), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from dolmObez where ID = ?"), {march_}), 0);
    // The child's benefit of another month stays (the warning asks to recalculate).
    EXPECT_EQ(count(QStringLiteral("select count(*) from dolmObez where ID = ?"), {february}), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from dolmDeca where ID = ?"), {other}), 1);
    EXPECT_EQ(deca.recordCount(), 1);
    // Recomputed and left in edit for the window to post.
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
}

TEST_F(DecaActionsTest, DeleteAnsweredNoOrFailingKeepsTheChildAndItsBenefit)
{
    const int id = storeChild(QDate(2011, 2, 1), QDate(2012, 3, 16));
    storeBirthBenefit(march, id);
    TDecaActions actions(deca, view, host.Engine(), {});
    sink.answer(mrNo);
    EXPECT_FALSE(actions.DeleteDete());

    // The child's row cannot be deleted after its benefit was.
    deca.onBeforeDelete([](DataSet &) { throw EQdException(QStringLiteral("отказано")); });
    sink.answer(mrYes);
    // The exception reaches the caller. The benefit had already been deleted at that point, so
    // finding it below proves that both deletions share one transaction and are rolled back
    // together.
    EXPECT_THROW(actions.DeleteDete(), EQdException);

    EXPECT_EQ(children(), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from dolmObez")), 1);
    EXPECT_EQ(deca.recordCount(), 1);
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
}

TEST_F(DecaActionsTest, BirthLeaveNeedsAStartThatIsNotInAFutureMonth)
{
    TDecaActions actions(deca, view, host.Engine(), {});
    storeChild(EmptyDate(), EmptyDate());
    EXPECT_FALSE(actions.BolnZaRajdane());
    // Written past the dataset, so the refresh below is needed before the action can see it. The
    // shown month is March 2011, which makes 1 April the earliest date that counts as a future
    // month.
    db().exec(QStringLiteral("update dolmDeca set V_Otpuska_Ot = '2011-04-01'"));
    deca.refresh();
    EXPECT_FALSE(actions.BolnZaRajdane());
    EXPECT_EQ(sink.texts(Kind::Box),
              (QStringList{QStringLiteral("Задайте дата на излизане в болнични за раждане първо"),
                           QStringLiteral("Датата на излизане в болнични е в бъдещ месец.")}));
    EXPECT_EQ(sink.messages()[1].type, TMsgDlgType::mtInformation);
}

TEST_F(DecaActionsTest, BirthLeaveWithoutABenefitAsksBeforeCreatingOne)
{
    storeChild(QDate(2011, 3, 10), QDate(2012, 3, 16));
    TDecaActions actions(deca, view, host.Engine(), {});
    sink.answer(mrNo);
    EXPECT_FALSE(actions.BolnZaRajdane());
    // The question is a dialog with an answer, not a plain box, so it is looked up under the other
    // kind.
    EXPECT_EQ(sink.texts(Kind::Dialog),
              QStringList{QStringLiteral("Няма обезщетение за раждане през този месец. Желаете ли да създадете?")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from dolmObez")), 0);
}

TEST_F(DecaActionsTest, BirthLeaveEditsTheShownMonthsTiedBenefitInTheEditWindow)
{
    const int id = storeChild(QDate(2011, 2, 1), QDate(2012, 3, 16));
    const int benefit = storeBirthBenefit(march, id);
    // The factory is not passed to the actions. It only has to be alive while BolnZaRajdane opens
    // the edit window, and its callback stands for the user accepting.
    FakeObezEditDialogFactory windows([](FakeEditWindow &) { return true; });
    TDecaActions actions(deca, view, host.Engine(), {});

    ASSERT_TRUE(actions.BolnZaRajdane());

    EXPECT_EQ(windows.created, 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from dolmObez")), 1);
    // The same ID is still there, so the benefit was edited and not deleted and created anew.
    EXPECT_EQ(count(QStringLiteral("select count(*) from dolmObez where ID = ?"), {benefit}), 1);
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(DecaActionsTest, BirthLeaveCreatesABenefitTiedToTheChildAfterYes)
{
    const int id = storeChild(QDate(2011, 3, 10), QDate(2012, 3, 16));
    // Both columns start above zero so that the zeros at the end prove a reset. The update goes
    // past the dataset, hence the refresh.
    db().exec(QStringLiteral("update dolmVedom set MalkoDete = 5, BrDniDete = 3 where ID = ?"), {employee});
    rows.refresh();
    FakeObezEditDialogFactory windows([](FakeEditWindow &) { return true; });
    TDecaActions actions(deca, view, host.Engine(), {});
    // The answers are used in order: the first agrees to create the benefit, the second belongs to
    // the history question.
    sink.answer(mrYes);
    sink.answer(mrNo); // the six months of sick-leave history are not entered

    ASSERT_TRUE(actions.BolnZaRajdane());

    EXPECT_EQ(windows.created, 1);
    ASSERT_EQ(count(QStringLiteral("select count(*) from dolmObez")), 1);
    // The tie to the child is its ID kept as text in Arg6.
    EXPECT_EQ(scalar(QStringLiteral("select Arg6 from dolmObez")).toString(), QString::number(id));
    EXPECT_EQ(scalar(QStringLiteral("select VedomID from dolmObez")).toInt(), employee);
    EXPECT_EQ(scalar(QStringLiteral("select Godina_Mesec from dolmObez")).toString(), QStringLiteral("2011-03-01"));
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
    // Read from the dataset and not from the table, because the row is still in edit and the zeros
    // are not posted yet.
    EXPECT_EQ(rows.fieldByName(QStringLiteral("MalkoDete")).asInteger(), 0);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("BrDniDete")).asInteger(), 0);
}

TEST_F(DecaActionsTest, BirthLeaveCancelledInTheEditWindowStoresNothing)
{
    storeChild(QDate(2011, 3, 10), QDate(2012, 3, 16));
    FakeObezEditDialogFactory windows([](FakeEditWindow &) { return false; });
    TDecaActions actions(deca, view, host.Engine(), {});
    // The same answers as in the successful case, so the cancelled window is the only difference.
    // Creating the benefit must leave no row behind, and the payroll row must not be opened for
    // edit.
    sink.answer(mrYes);
    sink.answer(mrNo);
    EXPECT_FALSE(actions.BolnZaRajdane());
    EXPECT_EQ(count(QStringLiteral("select count(*) from dolmObez")), 0);
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
}

} // namespace
