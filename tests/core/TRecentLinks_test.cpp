/*
 * Runs the strip of links for frequently used commands against a real ini file and checks what it
 * builds from the counts there. A test writes the [Recent] section, lets the links rebuild either
 * directly or through CountRecentUse and the links' own timer, then reads the resulting labels
 * back by their numbered object names. Keys in [Recent] are the object names of the window's
 * actions, so a label leads back to its action by that name. Rebuilds, triggered commands and
 * reported errors are recorded in the fixture, which gives each test a fresh folder.
 */
#include <memory>
#include <string>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "EQdException.h"
#include "ProgramFolder.h"
#include "RecentCommands.h"
#include "RecordingMessageSink.h"
#include "TRecentLinks.h"
#include "WaitUntil.h"

namespace {

// Replaces the whole file. The QFile closes when it goes out of scope, so the bytes are on disk
// before the caller goes on. A failed ASSERT leaves this helper alone; the calling test continues
// with its next line.
void writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A file that cannot be opened reads as an empty string, so a log that was not written fails the
// endsWith checks instead of stopping the test.
QString readText(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A left click as the user makes it, in the middle of the widget.
void click(QWidget *widget)
{
    const QPointF pos(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF global = widget->mapToGlobal(pos);
    QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    // The release reports no held buttons, since the left one is already up by then, while the
    // press above counts it as held.
    QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

// A main window with four menu commands and its link strip, 400 pixels wide; the
// program folder (where [Recent] is kept) is a fresh temporary folder.
class RecentLinksTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetProgramFolder(m_dir.path());
        // The texts carry Qt's menu markers on purpose: a single & marks the mnemonic and must
        // vanish from the link, while && stands for one real ampersand and must come out as "&".
        // The object names given here are the keys that the tests write under [Recent].
        personal = addAction(QStringLiteral("N2"), QStringLiteral("... на &персонал"));
        exit = addAction(QStringLiteral("N1"), QStringLiteral("&Изход"));
        reports = addAction(QStringLiteral("AHMMenuItem4"), QStringLiteral("Справки && отчети"));
        shortOne = addAction(QStringLiteral("N9"), QStringLiteral("Х"));
        strip = new QWidget(&window);
        strip->setGeometry(0, 0, 400, 22);
        links = new TRecentLinks(strip, &window);
        QObject::connect(links, &TRecentLinks::rebuilt, [this] { ++rebuilds; });
    }
    // The program folder is set outside the fixture and would outlast it, whereas the temporary
    // folder is deleted with m_dir; the reset keeps later tests from using a folder that is gone.
    void TearDown() override { SetProgramFolder(QString()); }

    QAction *addAction(const QString &name, const QString &text)
    {
        auto *action = new QAction(text, &window);
        action->setObjectName(name);
        // The name is captured by value because the slot runs long after this call has returned.
        QObject::connect(action, &QAction::triggered, [this, name] { triggered << name; });
        return action;
    }
    // Overwrites dolm.ini completely, so counts gathered earlier in a test are gone after this
    // call.
    void writeRecent(const QByteArray &keys)
    {
        writeFile(m_dir.filePath(QStringLiteral("dolm.ini")), "[Recent]\n" + keys);
    }
    // Null when there is no label with that number; numbering starts at 0.
    QLabel *link(int n) const { return strip->findChild<QLabel *>(QStringLiteral("recent%1").arg(n)); }
    QStringList captions() const
    {
        QStringList result;
        // Walks the numbers until the first gap, so the order is that of the names recent0,
        // recent1 and so on, not that of the positions on the strip.
        for (int n = 0; link(n); ++n)
            result << link(n)->text();
        return result;
    }
    // Counts the labels whatever their names, so an old label left behind by a rebuild shows up
    // here even if captions() misses it.
    int labelCount() const { return int(strip->findChildren<QLabel *>().size()); }
    QString errorLog() const { return readText(m_dir.filePath(QStringLiteral("error.log"))); }

    QTemporaryDir m_dir;
    RecordingMessageSink sink;
    // Owns the actions and the strip. Members are destroyed in reverse order, so these go while
    // the message sink and the temporary folder still exist.
    QWidget window;
    QAction *personal, *exit, *reports, *shortOne;
    QWidget *strip;
    TRecentLinks *links;
    int rebuilds = 0;
    QStringList triggered;
};

TEST_F(RecentLinksTest, LinksFollowTheCountsLeftToRight)
{
    // N2 leads with 5; N1 and AHMMenuItem4 tie at 2 and keep the order of their lines, N1 before
    // AHMMenuItem4.
    writeRecent("N1=2\nN2=5\nAHMMenuItem4=2\n");
    links->RebuildRecentLinks();

    EXPECT_EQ(captions(), (QStringList{"... на персонал", "Изход", "Справки & отчети"}))
        << "by count, ties in file order; captions without the mnemonic marker";
    // Has to stop the test on failure, because the loop below dereferences link(0) to link(2).
    ASSERT_EQ(labelCount(), 3);
    // The first link starts 8 pixels in and each next one 8 pixels after the previous right edge:
    // a first link 90 wide would put the second at 8 + 90 + 8 = 106.
    int x = 8;
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        const QLabel *label = link(n);
        EXPECT_EQ(label->pos(), QPoint(x, 3));
        EXPECT_TRUE(label->font().underline());
        EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(label->palette().color(QPalette::WindowText),
                  strip->palette().color(QPalette::Highlight));
        x += label->width() + 8;
    }
    EXPECT_EQ(rebuilds, 1);

    // A rebuild frees the old links first.
    writeRecent("N9=1\n");
    links->RebuildRecentLinks();
    EXPECT_EQ(captions(), QStringList{"Х"});
    // No events are processed between the rebuild and this count, so old labels that were merely
    // scheduled for deletion would still be found.
    EXPECT_EQ(labelCount(), 1);

    writeRecent("");
    links->RebuildRecentLinks();
    EXPECT_EQ(labelCount(), 0) << "an empty section gives no links";
}

TEST_F(RecentLinksTest, TheRowEndsAtTheFirstLinkThatDoesNotFit)
{
    reports->setText(QStringLiteral("Справка за осигурителния доход по месеци"));
    writeRecent("N2=3\nAHMMenuItem4=2\nN9=1\n");
    // Wide enough for all three, so that the real positions and widths can be measured before the
    // strip is narrowed; they depend on the font.
    strip->resize(1000, strip->height());
    links->RebuildRecentLinks();
    ASSERT_EQ(labelCount(), 3);
    const int second = link(1)->x();
    ASSERT_LT(link(2)->width(), 20) << "the short caption would fit where the long one starts";

    // Leaves 20 pixels from where the long caption starts. The long one needs more, the short one
    // less, so a row that skipped over the long caption would show two links here.
    strip->resize(second + 20, strip->height());
    links->RebuildRecentLinks();
    EXPECT_EQ(captions(), QStringList{"... на персонал"}) << "the short one after it is not tried";
    EXPECT_EQ(labelCount(), 1);

    strip->resize(8 + link(0)->width(), strip->height()); // the first one's right edge
    links->RebuildRecentLinks();
    EXPECT_EQ(labelCount(), 1) << "a right edge on the strip's width still fits";
    // One pixel less than the first link's right edge, which is its start at 8 plus its width, and
    // the row stays empty.
    strip->resize(7 + link(0)->width(), strip->height());
    links->RebuildRecentLinks();
    EXPECT_EQ(labelCount(), 0);
}

TEST_F(RecentLinksTest, AnUnknownNameRaisesAndKeepsTheLinksBeforeIt)
{
    // By count the unknown name comes second: the link for N2 is already made when the error is
    // raised, and N1 after it gets none.
    writeRecent("N2=5\nMissingItem=3\nN1=1\n");
    try {
        links->RebuildRecentLinks();
        ADD_FAILURE() << "no error raised";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("RecentList: Unknown component type"));
    }
    EXPECT_EQ(captions(), QStringList{"... на персонал"});
    EXPECT_EQ(labelCount(), 1);
    // The rebuilt signal is sent for a rebuild that ends in an error as well.
    EXPECT_EQ(rebuilds, 1);
}

TEST_F(RecentLinksTest, CountsWithinTheIntervalRebuildOnce)
{
    writeRecent("N1=4\n");
    links->RebuildRecentLinks();
    rebuilds = 0;

    // Two counts by action and one by name all go to the key N2, which so rises from no entry to
    // 3, still below the 4 of N1.
    CountRecentUse(personal);
    CountRecentUse(personal);
    CountRecentUse(QStringLiteral("N2"));
    EXPECT_EQ(rebuilds, 0) << "the links wait for the timer";
    EXPECT_TRUE(links->rebuildTimer().isActive());
    EXPECT_TRUE(links->rebuildTimer().isSingleShot());
    EXPECT_EQ(links->rebuildTimer().interval(), 500);
    EXPECT_EQ(captions(), QStringList{"Изход"});

    ASSERT_TRUE(WaitUntil([&] { return rebuilds >= 1; })) << "the links' timer fires";
    // The wait accepts one or more rebuilds; this line then pins it to a single one for the three
    // counts.
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(captions(), (QStringList{"Изход", "... на персонал"}));
    // The fourth use brings N2 level with N1. The line for N2 was added later, so the tie leaves
    // N1 in front.
    CountRecentUse(personal);
    ASSERT_TRUE(WaitUntil([&] { return rebuilds >= 2; })) << "the links' timer fires";
    EXPECT_EQ(rebuilds, 2);
    EXPECT_EQ(captions(), (QStringList{"Изход", "... на персонал"})) << "4 and 4: file order";
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(RecentLinksTest, ATimedRebuildThatFailsGoesToTheApplicationHandler)
{
    writeRecent("MissingItem=3\n");
    // Needed to start the timer. The new count of 1 for N2 sorts below the 3 of MissingItem, so
    // the rebuild fails on its first entry.
    CountRecentUse(personal);
    ASSERT_TRUE(WaitUntil([&] { return rebuilds >= 1; })) << "the links' timer fires";
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(sink.texts(RecordingMessageSink::Kind::Exception),
              QStringList{"RecentList: Unknown component type"});
    EXPECT_TRUE(errorLog().endsWith(QStringLiteral(": (Exception) RecentList: Unknown component type\n")));
}

TEST_F(RecentLinksTest, LinksThatGoLeaveTheNotifierOfNewerLinks)
{
    auto older = std::make_unique<QWidget>(&window);
    new TRecentLinks(older.get(), &window);
    auto newer = std::make_unique<QWidget>(&window);
    newer->resize(400, 22);
    auto *newerLinks = new TRecentLinks(newer.get(), &window);
    int newerRebuilds = 0;
    QObject::connect(newerLinks, &TRecentLinks::rebuilt, [&newerRebuilds] { ++newerRebuilds; });
    // The older links go after the newer ones were created. If their end also cleared the notifier
    // that the newer links had set, the count below would start no timer and the wait would run
    // out.
    older.reset();

    writeRecent("N1=1\n");
    CountRecentUse(personal);
    ASSERT_TRUE(WaitUntil([&] { return newerRebuilds >= 1; })) << "the links' timer fires";
    EXPECT_EQ(newerRebuilds, 1);
    // N1 and N2 both stand at 1, so file order gives number 0 to N1 and number 1 to the command
    // just counted.
    ASSERT_TRUE(newer->findChild<QLabel *>(QStringLiteral("recent1")));
    EXPECT_EQ(newer->findChild<QLabel *>(QStringLiteral("recent1"))->text(),
              QStringLiteral("... на персонал"));
}

// One state of the command and of its menu, with the number of runs a click must cause. That
// number, 0 or 1, also decides whether the link has to look active.
struct ClickCase {
    const char *name;
    bool visible;
    bool enabled;
    bool menuShown; // the menu holding the command is shown
    int runs;
};

class RecentLinkClick : public RecentLinksTest, public testing::WithParamInterface<ClickCase>
{
};

TEST_P(RecentLinkClick, RunsTheCommandOnlyWhileVisibleAndEnabled)
{
    const ClickCase &c = GetParam();
    auto *menu = new QMenu(QStringLiteral("&Опции за месеца"), &window);
    menu->addAction(personal);
    // The higher count puts N1 on link 0, which serves as the unaffected neighbour, and the
    // command under test on link 1.
    writeRecent("N1=2\nN2=1\n");
    links->RebuildRecentLinks();
    ASSERT_TRUE(link(1)->isEnabled());
    // The state changes after the links were made: the link follows it.
    personal->setVisible(c.visible);
    personal->setEnabled(c.enabled);
    // In the menu_hidden case the action itself stays visible and enabled; hiding the menu that
    // holds it is enough to switch the link off.
    menu->menuAction()->setVisible(c.menuShown);

    const bool active = c.runs == 1;
    EXPECT_EQ(link(1)->isEnabled(), active) << "a link that does nothing is not shown active";
    EXPECT_EQ(link(1)->font().underline(), active);
    EXPECT_EQ(link(1)->cursor().shape(), active ? Qt::PointingHandCursor : Qt::ArrowCursor);
    EXPECT_TRUE(link(0)->isEnabled()) << "the other link keeps its state";
    click(link(1));
    EXPECT_EQ(triggered.size(), c.runs);
    if (c.runs)
        EXPECT_EQ(triggered, QStringList{"N2"});
    EXPECT_TRUE(sink.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, RecentLinkClick,
                         testing::Values(ClickCase{"visible_enabled", true, true, true, 1},
                                         ClickCase{"hidden", false, true, true, 0},
                                         ClickCase{"disabled", true, false, true, 0},
                                         ClickCase{"hidden_disabled", false, false, true, 0},
                                         ClickCase{"menu_hidden", true, true, false, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(RecentLinksTest, AClickOnALinkWhoseCommandIsGoneRaisesTheSecondError)
{
    writeRecent("N1=2\nN2=1\n");
    links->RebuildRecentLinks();
    personal->deleteLater();
    // Carries out the deferred deletion at once, since the test runs no event loop that would do
    // it. The links are not rebuilt, so the label outlives its command.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The error surfaces in the message sink and not as an exception here, which is why the test
    // can go on to click the other link.
    click(link(1));
    EXPECT_EQ(sink.texts(RecordingMessageSink::Kind::Exception),
              QStringList{"RecentList: Unknown component type (2)"});
    EXPECT_TRUE(errorLog().endsWith(
        QStringLiteral(": (Exception) RecentList: Unknown component type (2)\n")));
    click(link(0));
    EXPECT_EQ(triggered, QStringList{"N1"}) << "the other links still work";
}

} // namespace
