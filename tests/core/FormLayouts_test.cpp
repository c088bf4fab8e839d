/*
 * Builds the program's message, chooser, waiting and splash windows under two font settings and
 * checks that their direct child controls are neither clipped nor overlapping. A table pairs a
 * name for failure output with a factory, and the test calls each factory after the font and the
 * application title are set, so that the layouts are computed from both. The windows are not
 * shown, so the check activates the layout itself before it reads any geometry. The font and the
 * title belong to the whole application, which is why both are put back at the end.
 */
#include <functional>
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "MessageSink.h"
#include "TDanniForm.h"
#include "TMessageForm.h"
#include "TSplashForm.h"
#include "TWaitingForm.h"

namespace {

// The application font at a point size for one scope (0 keeps the default).
class AppFontGuard
{
public:
    explicit AppFontGuard(int pointSize) : m_saved(QApplication::font())
    {
        // QFont accepts only point sizes above 0, which leaves 0 free to mean "no change".
        if (pointSize > 0) {
            QFont font = m_saved;
            font.setPointSize(pointSize);
            QApplication::setFont(font);
        }
    }
    ~AppFontGuard() { QApplication::setFont(m_saved); }

private:
    QFont m_saved;
};

struct Window {
    const char *name;
    // A factory and not a finished widget: the window must be constructed after the test has set
    // the font and the title.
    std::function<std::unique_ptr<QWidget>()> make;
};

std::vector<Window> windows()
{
    QString longText;
    for (int i = 0; i < 40; ++i)
        longText += QStringLiteral("дълъг текст ");
    return {
        {"message_short",
         [] {
             return std::make_unique<TMessageForm>(QStringLiteral("Да"),
                                                   TMsgDlgType::mtInformation, TMsgDlgButtons{mbOK});
         }},
        {"message_question",
         [] {
             return std::make_unique<TMessageForm>(
                 QStringLiteral("Данните са променени.\nЖелаете ли да ги запишете?"),
                 TMsgDlgType::mtConfirmation, TMsgDlgButtons{mbYes, mbNo, mbCancel});
         }},
        {"message_long",
         [longText] {
             // The lambda holds its own copy of the text (40 times 12 characters, 480 in all),
             // because it runs after windows() has returned.
             return std::make_unique<TMessageForm>(longText, TMsgDlgType::mtWarning,
                                                   TMsgDlgButtons{mbAbort, mbRetry, mbIgnore});
         }},
        {"message_standard",
         [] {
             return std::make_unique<TMessageForm>(QStringLiteral("Въпрос?"),
                                                   TMsgDlgType::mtConfirmation,
                                                   TMsgDlgButtons{mbYes, mbNo, mbHelp},
                                                   TMessageStyle::StandardDialog);
         }},
        {"firm_chooser", [] { return std::make_unique<TDanniForm>(); }},
        {"waiting",
         [] {
             return std::make_unique<TWaitingForm>(QStringLiteral("Проверка на данните"), false,
                                                   true, 10);
         }},
        {"waiting_long_title",
         [] {
             return std::make_unique<TWaitingForm>(
                 QStringLiteral("Годишно изравняване на данъка"), false, false, 10);
         }},
        {"splash", [] { return std::make_unique<TSplashForm>(); }},
    };
}

// Every visible control of the window lies inside it, gets at least the room it asks
// for (a label or a button its whole text), and overlaps no visible sibling.
void expectNothingClipped(QWidget &window)
{
    // A window that was not shown may still have its layout pending; without this the children
    // could keep their initial geometry.
    if (window.layout())
        window.layout()->activate();
    const QRect inside = window.rect();
    const QList<QWidget *> children = window.findChildren<QWidget *>();
    for (QWidget *child : children) {
        // isHidden() tells whether a control was hidden explicitly; isVisible() would be false for
        // every child of a window not yet shown. The search is recursive, so deeper descendants
        // are dropped here: their geometry is relative to another parent.
        if (child->isHidden() || child->isWindow() || child->parentWidget() != &window)
            continue;
        SCOPED_TRACE(child->objectName().toStdString() + " " + child->metaObject()->className());
        EXPECT_TRUE(inside.contains(child->geometry()));
        const auto *label = qobject_cast<const QLabel *>(child);
        // A word-wrapped label may trade width for height, so its size hint is no lower limit and
        // the minimum hint is used instead.
        const bool wholeText = qobject_cast<const QAbstractButton *>(child)
                               || (label && !label->wordWrap() && !label->text().isEmpty());
        // A plain widget without a layout reports an invalid minimum of -1 by -1, which any size
        // satisfies.
        const QSize wanted = wholeText ? child->sizeHint() : child->minimumSizeHint();
        EXPECT_GE(child->width(), wanted.width());
        EXPECT_GE(child->height(), wanted.height());
        for (QWidget *other : children) {
            if (other == child || other->isHidden() || other->parentWidget() != &window)
                continue;
            // Controls that merely touch share no pixel and do not intersect.
            EXPECT_FALSE(child->geometry().intersects(other->geometry()))
                << "overlaps " << other->objectName().toStdString();
        }
    }
}

class FormLayoutAtFontSize : public testing::TestWithParam<int>
{
};

TEST_P(FormLayoutAtFontSize, NothingIsClippedOrOverlapped)
{
    const AppFontGuard font(GetParam());
    const QString savedTitle = ApplicationTitle();
    SetApplicationTitle(QStringLiteral("Тестова програма"));
    for (const Window &w : windows()) {
        SCOPED_TRACE(w.name);
        const std::unique_ptr<QWidget> window = w.make();
        expectNothingClipped(*window);
    }
    // Reached after failed checks too, because the EXPECT macros do not leave the test.
    SetApplicationTitle(savedTitle);
}

INSTANTIATE_TEST_SUITE_P(Fonts, FormLayoutAtFontSize, testing::Values(0, 16),
                         [](const testing::TestParamInfo<int> &info) {
                             return info.param == 0 ? std::string("default_font")
                                                    : "font_" + std::to_string(info.param) + "pt";
                         });

} // namespace
