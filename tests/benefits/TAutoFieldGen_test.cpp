/*
 * Checks how boxes are placed in rows, then how generated fields show, convert and report their
 * values. The placement is tested first as a plain function on widths, then through the positions
 * the widgets get on a shown panel 500 pixels wide. Values are read back by tag, so the tag given
 * to Generate ties a box to EditOf, GetValue and TagOf. The exit tests send focus events straight
 * to the boxes, so they do not depend on a window having the real focus.
 */
#include <vector>

#include <QApplication>
#include <QDate>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include "AutoFieldPlacement.h"
#include "QdValues.h"
#include "TAutoField.h"
#include "TAutoFieldGen.h"

// A place prints as its row and left edge in failures.
inline void PrintTo(const TAutoFieldPlace &p, std::ostream *os)
{
    *os << "(row " << p.Row << ", left " << p.Left << ")";
}

namespace {

struct PlacementCase
{
    const char *name;
    std::vector<int> widths;
    int spacing;
    int panelWidth;
    // One place for each width, in the same order. Left counts from the panel's edge, so a row
    // starts at the margin of 10 and not at 0.
    std::vector<TAutoFieldPlace> places;
};

class AutoFieldPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(AutoFieldPlacement, PlacesBoxesInRowsFromTheMargin)
{
    const PlacementCase &c = GetParam();
    EXPECT_EQ(PlaceAutoFields(c.widths, 10, c.spacing, c.panelWidth), c.places);
}

// In "one_row" the lefts are 10, 10 + 60 + 15 = 85 and 85 + 60 + 15 = 160. A box breaks when its
// right edge would pass 490, the panel less the right margin: without spacing the fifth box would
// end at 510. The check holds for the first box too, so one that is too wide leaves row 0 empty
// and starts in row 1.
INSTANTIATE_TEST_SUITE_P(
    Table, AutoFieldPlacement,
    testing::Values(
        PlacementCase{"one_row", {60, 60, 200}, 15, 500, {{0, 10}, {0, 85}, {0, 160}}},
        PlacementCase{"breaks_when_the_box_does_not_fit", {200, 200, 200}, 15, 500, {{0, 10}, {0, 225}, {1, 10}}},
        // The margin counts twice: 470 fits a panel of 500 exactly, 471 does not.
        PlacementCase{"exact_fit", {470}, 15, 500, {{0, 10}}},
        PlacementCase{"first_box_one_pixel_too_wide", {471}, 15, 500, {{1, 10}}},
        PlacementCase{"wider_than_the_panel_stays_alone", {60, 600, 60}, 15, 500, {{0, 10}, {1, 10}, {2, 10}}},
        PlacementCase{"no_spacing", {100, 100, 100, 100, 100}, 0, 500,
                      {{0, 10}, {0, 110}, {0, 210}, {0, 310}, {1, 10}}},
        PlacementCase{"wide_spacing", {100, 100, 100}, 150, 500, {{0, 10}, {0, 260}, {1, 10}}},
        PlacementCase{"nothing", {}, 15, 500, {}}),
    [](const auto &info) { return std::string(info.param.name); });

class AutoFieldGenTest : public testing::Test
{
protected:
    // The fixed width keeps the layout from widening the panel when it is shown; the lefts
    // expected below are worked out for 500 pixels.
    void SetUp() override
    {
        panel.setFixedWidth(500);
        panel.resize(500, 300);
    }
    // A widget given to deleteLater() stays a child of the panel until its DeferredDelete event is
    // delivered, and no event loop runs here to do that. Without this call findChildren could
    // still return boxes of an earlier Generate.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    QStringList editTexts() const
    {
        QStringList texts;
        for (const QLineEdit *edit : panel.findChildren<QLineEdit *>())
            texts << edit->text();
        return texts;
    }

    // Declared before gen and so destroyed after it: the generator goes while the panel and its
    // boxes still exist.
    QWidget panel;
    TAutoFieldGen gen;
};

TEST_F(AutoFieldGenTest, StartsWithMarginTenAndSpacingFifteen)
{
    EXPECT_EQ(gen.Margin(), 10);
    EXPECT_EQ(gen.Spacing(), 15);
    EXPECT_EQ(gen.FieldCount(), 0);
    gen.SetSpacing(4);
    EXPECT_EQ(gen.Spacing(), 4);
}

TEST_F(AutoFieldGenTest, GenerateTwiceLeavesOnlyTheNewBoxes)
{
    gen.Generate(&panel, {{1, ftInteger, QStringLiteral("Едно"), 60, 1}, {2, ftInteger, QStringLiteral("Две"), 60, 2},
                          {3, ftInteger, QStringLiteral("Три"), 60, 3}});
    // The new tags differ from the old ones, so a null for tag 1 below shows that the first set is
    // forgotten and not just hidden.
    gen.Generate(&panel, {{4, ftFloat, QStringLiteral("Сума"), 200, 12.5}, {5, ftString, QStringLiteral("Име"), 100,
                                                                             QStringLiteral("текст")}});
    flushDeletes();
    EXPECT_EQ(editTexts(), (QStringList{QStringLiteral("12.5"), QStringLiteral("текст")}));
    QStringList labels;
    for (const QLabel *label : panel.findChildren<QLabel *>())
        labels << label->text();
    // The caption is given without the colon; the generator adds it.
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Сума:"), QStringLiteral("Име:")}));
    EXPECT_EQ(gen.FieldCount(), 2);
    EXPECT_TRUE(VarIsNull(gen.GetValue(1)));
    EXPECT_EQ(gen.GetValue(4), QVariant(12.5));
}

TEST_F(AutoFieldGenTest, TheLayoutPutsEachLabelAboveItsBoxAtThePlacedLeft)
{
    // The second box starts at 10 + 200 + 15 = 225. The third would start at 440 and end at 500,
    // past the limit of 490, so it opens a new row at the margin.
    gen.Generate(&panel, {{1, ftInteger, QStringLiteral("А"), 200, 1}, {2, ftInteger, QStringLiteral("Б"), 200, 2},
                          {3, ftInteger, QStringLiteral("В"), 60, 3}});
    // The layout sets the positions once the panel is shown and its events are handled; before
    // that x() and y() say nothing about the placement.
    panel.show();
    QApplication::processEvents();
    const QLineEdit *a = gen.EditOf(1);
    const QLineEdit *b = gen.EditOf(2);
    const QLineEdit *c = gen.EditOf(3);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->x(), 10);
    EXPECT_EQ(b->x(), 225);
    EXPECT_EQ(c->x(), 10);
    EXPECT_EQ(a->width(), 200);
    EXPECT_EQ(c->width(), 60);
    EXPECT_EQ(a->y(), b->y()) << "one row";
    EXPECT_GT(c->y(), a->y() + a->height() - 1) << "the next row starts below the first";
    const auto *label = panel.findChildren<QLabel *>().first();
    EXPECT_EQ(label->x(), 10);
    EXPECT_EQ(label->y() + label->height(), a->y()) << "the label sits on its box";
}

TEST_F(AutoFieldGenTest, ALabelWiderThanItsBoxWidensItsPlace)
{
    gen.Generate(&panel, {{1, ftInteger, QStringLiteral("Средноднев.брут.ос.дох. за месеца"), 30, 1},
                          {2, ftInteger, QStringLiteral("Б"), 30, 2}});
    panel.show();
    QApplication::processEvents();
    const auto *label = panel.findChildren<QLabel *>().first();
    // The test needs a label wider than its box in whatever font the machine has, so it stops here
    // if that does not hold.
    ASSERT_GT(label->width(), 30);
    EXPECT_EQ(gen.EditOf(1)->width(), 30) << "the box keeps its width";
    EXPECT_EQ(gen.EditOf(2)->x(), 10 + label->sizeHint().width() + 15) << "the next box starts after the label";
}

struct ValueCase
{
    const char *name;
    int valueType;
    const char *text;
    // A null value means that GetValue must give null. QVariant(0) is not null, so a zero stays
    // distinct from a blank.
    QVariant expected;
};

class AutoFieldGenValue : public AutoFieldGenTest, public testing::WithParamInterface<ValueCase> {};

TEST_P(AutoFieldGenValue, ConvertsTheTextByItsType)
{
    const ValueCase &c = GetParam();
    // The box starts without a value, so what is read back comes from the text set next.
    gen.Generate(&panel, {{7, c.valueType, QStringLiteral("Поле"), 100, QVariant()}});
    gen.EditOf(7)->setText(QString::fromUtf8(c.text));
    const QVariant value = gen.GetValue(7);
    if (c.expected.isNull()) {
        EXPECT_TRUE(VarIsNull(value)) << value.toString().toStdString();
    } else {
        EXPECT_EQ(value, c.expected);
        // QVariant compares numbers across types, so 42 and 42.0 would be equal; the type has to
        // be checked on its own.
        EXPECT_EQ(value.metaType(), c.expected.metaType());
    }
}

// Text that is no number gives 0 for an integer ("4x" is not read as 4), while an impossible date
// gives null. Blank text, with or without spaces, is null for each of the four types, strings
// included.
INSTANTIATE_TEST_SUITE_P(
    Table, AutoFieldGenValue,
    testing::Values(ValueCase{"integer", ftInteger, "42", QVariant(42)},
                    ValueCase{"integer_not_a_number", ftInteger, "4x", QVariant(0)},
                    ValueCase{"float", ftFloat, "12.5", QVariant(12.5)},
                    ValueCase{"date_time", ftDateTime, "15.03.2011", QVariant(QDate(2011, 3, 15))},
                    ValueCase{"date_time_invalid", ftDateTime, "32.03.2011", QVariant()},
                    ValueCase{"string", ftString, "текст", QVariant(QStringLiteral("текст"))},
                    ValueCase{"blank_integer", ftInteger, "  ", QVariant()},
                    ValueCase{"blank_float", ftFloat, "", QVariant()},
                    ValueCase{"blank_date_time", ftDateTime, " ", QVariant()},
                    ValueCase{"blank_string", ftString, "   ", QVariant()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AutoFieldGenTest, ATagNotGeneratedIsNullAndTwoBoxesOfOneTagReadTheFirst)
{
    gen.Generate(&panel, {{1, ftInteger, QStringLiteral("Първо"), 60, 5}, {1, ftInteger, QStringLiteral("Второ"), 60, 9}});
    EXPECT_TRUE(VarIsNull(gen.GetValue(2)));
    EXPECT_EQ(gen.GetValue(1), QVariant(5));
    EXPECT_EQ(gen.EditOf(1)->text(), QStringLiteral("5"));
}

TEST_F(AutoFieldGenTest, TheExitHandlerRunsOnLeavingABoxButNotOnDeactivationOrPopups)
{
    gen.Generate(&panel, {{1, ftInteger, QStringLiteral("А"), 60, 1}, {2, ftInteger, QStringLiteral("Б"), 60, 2}});
    QList<int> exits;
    gen.SetOnExit([&](QLineEdit *sender) {
        exits << gen.TagOf(sender);
        return true;
    });
    // sendEvent delivers at once, so the handler has run by the time leave returns.
    const auto leave = [](QLineEdit *edit, Qt::FocusReason reason) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(edit, &out);
    };
    leave(gen.EditOf(1), Qt::TabFocusReason);
    leave(gen.EditOf(2), Qt::MouseFocusReason);
    leave(gen.EditOf(1), Qt::ActiveWindowFocusReason);
    leave(gen.EditOf(1), Qt::PopupFocusReason);
    leave(gen.EditOf(2), Qt::OtherFocusReason);
    // Box 1 is left three times but listed once: losing the window's activation or opening a popup
    // is not leaving the box.
    EXPECT_EQ(exits, (QList<int>{1, 2, 2}));
}

TEST_F(AutoFieldGenTest, AHandlerRunningStartsNoOtherHandler)
{
    gen.Generate(&panel, {{1, ftInteger, QStringLiteral("А"), 60, 1}, {2, ftInteger, QStringLiteral("Б"), 60, 2}});
    QList<int> exits;
    gen.SetOnExit([&](QLineEdit *sender) {
        exits << gen.TagOf(sender);
        // The handler's own focus changes leave the other box.
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        // Sent while the handler is still running. If this started the handler again, box 2 would
        // be listed too, and each call would send the next one without end.
        QCoreApplication::sendEvent(gen.EditOf(2), &out);
        return false;
    });
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(gen.EditOf(1), &out);
    EXPECT_EQ(exits, QList<int>{1});
}

} // namespace
