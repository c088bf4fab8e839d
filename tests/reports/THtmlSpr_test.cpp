/*
 * Checks how a report becomes an HTML page in a browser. A template is filled from a bag of typed
 * values, the text is written in CP1251 to a new temporary file, and the file goes either to a
 * browser program or to the default application. The recorder's opener and starter note what was
 * launched, and the fixture's sink holds the messages shown to the user. Tables of small cases
 * cover the filling of tags, the parsing of their attributes and the choice of browser.
 */
#include <functional>
#include <memory>

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QVariant>

#include <gtest/gtest.h>

#include "BrowserRecorder.h"
#include "Currency.h"
#include "DataModFixture.h"
#include "EQdException.h"
#include "FixedTexts.h"
#include "HtmlText.h"
#include "THtmlSpr.h"
#include "TQdVariantHash.h"

namespace {

// A report giving a fixed text, with "rows" named as HTML of its own.
class FixedReport : public THtmlSpr
{
public:
    // With no resource GenerateSpr gives the text back unchanged. With one it goes through
    // LoadTemplate and FillTemplate, which is how a missing template is provoked.
    explicit FixedReport(QString text = {}, QString resource = {})
        : m_text(std::move(text)), m_resource(std::move(resource)) {}
    QString GenerateSpr(TQdVariantHash &Params) override
    {
        // The address is only compared, never followed: a bag that Execute makes for itself may be
        // gone by the time the test looks.
        seen = &Params;
        if (!m_resource.isEmpty())
            return FillTemplate(LoadTemplate(), Params);
        return m_text;
    }
    QString ResourceName() const override { return m_resource; }
    // A value named here goes into the page as it is, while other texts are escaped. The name is
    // matched in any case, since a tag asking for ROWS finds it too.
    QStringList HtmlParams() const override { return {QStringLiteral("rows")}; }

    TQdVariantHash *seen = nullptr;

private:
    QString m_text;
    QString m_resource;
};

// The bag every template case fills from.
TQdVariantHash sampleBag()
{
    TQdVariantHash bag;
    bag.SetString(QStringLiteral("Ime"), QStringLiteral("Иван"));
    bag.SetString(QStringLiteral("html"), QStringLiteral("<b>\"A&B's\"</b>"));
    bag.SetString(QStringLiteral("amp"), QStringLiteral("a&b"));
    bag.SetString(QStringLiteral("rows"), QStringLiteral("<tr><td>x</td></tr>"));
    bag.SetFloat(QStringLiteral("suma"), 1234.5);
    // A unit is a ten-thousandth: -12345 units are -1.2345, which the default format shows as
    // -1.23.
    bag.SetBox(QStringLiteral("pari"), QVariant::fromValue(Currency::fromUnits(-12345)));
    bag.SetInteger(QStringLiteral("broi"), 42);
    // 5000000000 is more than 32 bits can hold, so a detour through int would change the digits.
    bag.SetBox(QStringLiteral("golqmo"), QVariant::fromValue(qlonglong(5000000000LL)));
    bag.SetDate(QStringLiteral("data"), QDate(2007, 3, 5));
    // Hour, minute and second have one digit each, so the expected 09:07:03 also proves the
    // leading zeros.
    bag.SetBox(QStringLiteral("koga"), QDateTime(QDate(2007, 3, 5), QTime(9, 7, 3)));
    bag.SetBox(QStringLiteral("flag"), true);
    // Present but without a value, unlike nqma, which the bag does not hold at all. Both must give
    // an empty text.
    bag.SetBox(QStringLiteral("nishto"), QVariant());
    return bag;
}

struct TemplateCase {
    // Becomes part of the test's name, so it must be unique in its table and consist of letters,
    // digits and underscores.
    const char *name;
    const char *tmpl;
    const char *expected;
};

class FillTemplateTable : public testing::TestWithParam<TemplateCase> {};

// The name of a tag runs to the next blank, even across the end of the tag. In the endif case
// without a blank the name therefore swallows the b and the start of the next tag, and only the c
// behind that tag's end survives. A tag that closes exactly at the end of the template gives
// nothing, so cases that check a value put a bracket after the tag.
TEST_P(FillTemplateTable, ReplacesEveryTag)
{
    const TemplateCase &c = GetParam();
    // FillTemplate works on the template passed to it, so the report needs no text; its HtmlParams
    // still decide what is escaped.
    const FixedReport report;
    const TQdVariantHash bag = sampleBag();
    EXPECT_EQ(report.FillTemplate(QString::fromUtf8(c.tmpl), bag), QString::fromUtf8(c.expected));
}

// The width counts the characters of the value before escaping: a&b at width 5 first gets two
// blanks, and then its ampersand grows into an entity. A value that is too long loses its end even
// when right aligned, so Иван at width 3 gives Ива. A width of zero, a width that is no number or
// an unknown alignment leaves the value as it is. Without a format, reals and currency take 12
// places with 2 decimals: 1234.50 has 7 characters and gets 5 blanks in front.
INSTANTIATE_TEST_SUITE_P(
    Table, FillTemplateTable,
    testing::Values(
        TemplateCase{"text_as_is", "[<!--?pole ime=Ime-->]", "[Иван]"},
        TemplateCase{"names_in_any_case", "[<!--?POLE IME=ime-->]", "[Иван]"},
        TemplateCase{"right_aligned", "[<!--?pole ime=Ime shir=10 podr=diasno-->]", "[      Иван]"},
        TemplateCase{"left_aligned", "[<!--?pole ime=Ime shir=6 podr=liavo-->]", "[Иван  ]"},
        TemplateCase{"centred", "[<!--?pole ime=Ime shir=8 podr=CENTUR-->]", "[  Иван  ]"},
        TemplateCase{"cut_on_the_right", "[<!--?pole ime=Ime shir=2 podr=liavo-->]", "[Ив]"},
        TemplateCase{"cut_right_aligned", "[<!--?pole ime=Ime shir=3 podr=diasno-->]", "[Ива]"},
        TemplateCase{"width_not_a_number", "[<!--?pole ime=Ime shir=abc podr=liavo-->]", "[Иван]"},
        TemplateCase{"width_zero", "[<!--?pole ime=Ime shir=0 podr=liavo-->]", "[Иван]"},
        TemplateCase{"unknown_alignment", "[<!--?pole ime=Ime shir=9 podr=gore-->]", "[Иван]"},
        TemplateCase{"real_default", "[<!--?pole ime=suma-->]", "[     1234.50]"},
        TemplateCase{"real_pattern", "[<!--?pole ime=suma format=%8.1f-->]", "[  1234.5]"},
        TemplateCase{"currency_default", "[<!--?pole ime=pari-->]", "[       -1.23]"},
        TemplateCase{"integer_default", "[<!--?pole ime=broi-->]", "[42]"},
        TemplateCase{"integer_pattern", "[<!--?pole ime=broi format=%5d-->]", "[   42]"},
        TemplateCase{"integer_64_bit", "[<!--?pole ime=golqmo-->]", "[5000000000]"},
        TemplateCase{"date_default", "[<!--?pole ime=data-->]", "[05.03.2007]"},
        TemplateCase{"date_pattern", "[<!--?pole ime=data format=yyyy-mm-dd-->]", "[2007-03-05]"},
        TemplateCase{"date_short_pattern", "[<!--?pole ime=data format=d/m/yy-->]", "[5/3/07]"},
        TemplateCase{"date_quoted_pattern", "[<!--?pole ime=data format=\"dd mm yyyy\"-->]", "[05 03 2007]"},
        TemplateCase{"date_time_pattern", "[<!--?pole ime=koga format=\"dd.mm.yyyy hh:nn:ss\"-->]",
                     "[05.03.2007 09:07:03]"},
        TemplateCase{"boolean_is_empty", "[<!--?pole ime=flag-->]", "[]"},
        TemplateCase{"null_is_empty", "[<!--?pole ime=nishto-->]", "[]"},
        TemplateCase{"missing_value", "[<!--?pole ime=nqma-->]", "[]"},
        TemplateCase{"no_ime", "[<!--?pole format=%d-->]", "[]"},
        TemplateCase{"other_tags_vanish", "[<!--?pole ime=Ime--><!--?if ime=Ime--><!--?pole ime=nqma-->.]",
                     "[Иван.]"},
        TemplateCase{"escaped", "[<!--?pole ime=html-->]", "[&lt;b&gt;&quot;A&amp;B&#39;s&quot;&lt;/b&gt;]"},
        TemplateCase{"padded_before_escaping", "[<!--?pole ime=amp shir=5 podr=liavo-->]", "[a&amp;b  ]"},
        TemplateCase{"own_html_as_is", "[<!--?pole ime=ROWS-->]", "[<tr><td>x</td></tr>]"},
        TemplateCase{"tag_ending_the_template_is_dropped", "a<!--?pole ime=Ime-->", "a"},
        TemplateCase{"tag_without_end_swallows_the_rest", "a<!--?pole ime=Ime b<p>c</p>", "a"},
        TemplateCase{"name_without_blank_runs_to_the_next_blank", "a<!--?endif-->b<!--?pole ime=Ime-->c", "ac"},
        TemplateCase{"name_without_any_blank", "a<!--?endif-->bc", "a"},
        TemplateCase{"plain_comment_kept", "<!-- x -->", "<!-- x -->"}),
    [](const auto &info) { return std::string(info.param.name); });

struct AttributeCase {
    const char *name;
    const char *text;
    std::vector<std::pair<const char *, const char *>> expected;
};

class ParseAttributesTable : public testing::TestWithParam<AttributeCase> {};

TEST_P(ParseAttributesTable, ReadsPairs)
{
    const AttributeCase &c = GetParam();
    TTagAttributes attributes;
    // The result comes back through the second argument, which starts empty here, so an attribute
    // too many fails the comparison as well.
    THtmlSpr::ParseTagAttributes(QString::fromUtf8(c.text), attributes);
    TTagAttributes expected;
    for (const auto &[name, value] : c.expected)
        expected.insert(QString::fromUtf8(name), QString::fromUtf8(value));
    EXPECT_EQ(attributes, expected);
}

// Names are stored in lower case, so IME and ime are one key, while values keep their case. Quotes
// hold a value with blanks together and are then dropped. A quote that is still open at the end
// stays in the value as its first character.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseAttributesTable,
    testing::Values(
        AttributeCase{"plain", "ime=a format=%d", {{"ime", "a"}, {"format", "%d"}}},
        AttributeCase{"blanks_around", "   IME=a    Shir=3  ", {{"ime", "a"}, {"shir", "3"}}},
        AttributeCase{"quoted_with_blanks", "format=\"d m yy\" ime=x", {{"format", "d m yy"}, {"ime", "x"}}},
        AttributeCase{"last_quote_open", "ime=x format=\"d m", {{"ime", "x"}, {"format", "\"d m"}}},
        AttributeCase{"values_as_written", "ime=Иван", {{"ime", "Иван"}}},
        AttributeCase{"empty", "   ", {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(HtmlText, WritesCharactersWithoutAByteAsReferences)
{
    // The euro sign has the byte 88 in CP1251, but the Chinese character and the emoji have none
    // and turn into decimal references. The emoji is two QChars in the string yet must give one
    // number, its code point 1F600 or 128512, and not one for each half. Line ends pass unchanged.
    EXPECT_EQ(HtmlCp1251(QStringLiteral("Лв € 中 😀\r\n")),
              QByteArray("\xCB\xE2 \x88 &#20013; &#128512;\r\n"));
}

class HtmlReport : public DataModFixture
{
protected:
    // Each test gets a recorder of its own, so a launch noted in one test cannot satisfy another.
    BrowserRecorder browser;
};

TEST_F(HtmlReport, BlankTextWritesAndOpensNothing)
{
    // Reports of earlier tests may still lie in the folder, so the listing is compared with itself
    // and not with an empty one.
    const QStringList before = BrowserRecorder::reportFiles();
    FixedReport report(QStringLiteral("  \r\n\t "));
    // Whether there is anything to show is known only from the generated text, so GenerateSpr runs
    // even here; report.seen proves that it did.
    report.Execute();
    ASSERT_NE(report.seen, nullptr); // a bag of its own
    EXPECT_EQ(BrowserRecorder::reportFiles(), before);
    EXPECT_TRUE(browser.opener.opened.empty());
    EXPECT_TRUE(browser.starter.starts.empty());
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(HtmlReport, WritesANewFileInCp1251AndOpensIt)
{
    // Sends the file to the default application whether or not a browser program is found.
    BrowserRecorder::setBrowser(QStringLiteral("DEFAULT"));
    const QStringList before = BrowserRecorder::reportFiles();
    TQdVariantHash bag;
    FixedReport report(QStringLiteral("<p>Заплата € 中</p>"));
    report.Execute(&bag);
    EXPECT_EQ(report.seen, &bag);
    const QStringList after = BrowserRecorder::reportFiles();
    ASSERT_EQ(after.size(), before.size() + 1);
    const QString file = browser.openedFile();
    EXPECT_TRUE(file.startsWith(TempFolder() + QStringLiteral("dlm"))) << file.toStdString();
    EXPECT_TRUE(file.endsWith(QStringLiteral(".htm")));
    // A line end is added behind the text. The character without a byte is already a reference in
    // the file, so the bytes need no other encoding than CP1251.
    EXPECT_EQ(BrowserRecorder::bytesOf(file), QByteArray("<p>\xC7\xE0\xEF\xEB\xE0\xF2\xE0 \x88 &#20013;</p>\r\n"));
    // No empty twin without the extension.
    EXPECT_FALSE(QFile::exists(file.chopped(4)));

    // A second run makes another file.
    FixedReport(QStringLiteral("x")).Execute();
    EXPECT_EQ(BrowserRecorder::reportFiles().size(), before.size() + 2);
}

TEST_F(HtmlReport, MissingTemplateShowsTheErrorAndOpensNothing)
{
    FixedReport report({}, QStringLiteral("nosuch"));
    // No exception leaves Execute here: the failure ends as one message, which gives the resource
    // name in upper case.
    report.Execute();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Липсва ресурсът NOSUCH")});
    EXPECT_TRUE(browser.opener.opened.empty());
    EXPECT_TRUE(browser.starter.starts.empty());
}

TEST_F(HtmlReport, TemplateWithoutANameIsAnAssertion)
{
    // Without an argument LoadTemplate goes by ResourceName, which is empty for this report, and
    // asserts. A name passed in takes its place, so the same report can load another template.
    const FixedReport report;
    EXPECT_THROW(report.LoadTemplate(), EAssertionFailed);
    EXPECT_FALSE(report.LoadTemplate(QStringLiteral("compare")).isEmpty());
}

TEST_F(HtmlReport, ShowSprFreesTheReportAlsoOnError)
{
    struct Failing : THtmlSpr {
        explicit Failing(bool &freed) : m_freed(freed) {}
        ~Failing() override { m_freed = true; }
        QString GenerateSpr(TQdVariantHash &) override { throw EQdException(QStringLiteral("боом")); }
        // Refers to the test's own variable, so the flag can still be read once the report is
        // gone.
        bool &m_freed;
    };
    bool freed = false;
    // ShowSpr takes a function that makes the report, and so owns the report from its birth. The
    // exception goes on to the caller, but the destructor must have run by then.
    EXPECT_THROW(THtmlSpr::ShowSpr([&freed] { return std::make_unique<Failing>(freed); }), EQdException);
    EXPECT_TRUE(freed);
    EXPECT_TRUE(browser.opener.opened.empty());
}

TEST_F(HtmlReport, BaseTextsOfTheBrowserPage)
{
    // The base class can be used by itself: a derived report overrides just the parts in which it
    // differs.
    const THtmlSpr report;
    EXPECT_EQ(report.GetHeader(), QStringLiteral("стр. &p"));
    EXPECT_EQ(report.GetFooter(), ReportFooter());
    EXPECT_TRUE(report.GetTitle().isEmpty());
    EXPECT_TRUE(report.ResourceName().isEmpty());
}

// The browser chosen for a setting and the programs found on the PATH.
struct BrowserCase {
    const char *name;
    const char *setting; // nullptr: not set
    bool firefoxEsr;
    bool firefox;
    const char *started; // the program started; nullptr: the default application
};

class BrowserChoice : public HtmlReport, public testing::WithParamInterface<BrowserCase> {};

TEST_P(BrowserChoice, HandsTheFileToTheChosenBrowser)
{
    const BrowserCase &c = GetParam();
    // With nullptr the setting is not touched, so the unset rows test a missing setting and not an
    // empty one.
    if (c.setting)
        BrowserRecorder::setBrowser(QString::fromUtf8(c.setting));
    // Both programs may be present at once; the rows that do this without asking for the default
    // expect firefox-esr to win.
    if (c.firefoxEsr)
        browser.addProgram(QStringLiteral("firefox-esr"));
    if (c.firefox)
        browser.addProgram(QStringLiteral("firefox"));
    FixedReport(QStringLiteral("<p>x</p>")).Execute();
    // The recorder finds the file whichever way it was handed over, so this works for both
    // branches below.
    const QString file = browser.openedFile();
    ASSERT_FALSE(file.isEmpty());
    if (!c.started) {
        ASSERT_EQ(browser.opener.opened.size(), 1u);
        EXPECT_EQ(browser.opener.opened.front(), QUrl::fromLocalFile(file));
    } else {
        ASSERT_EQ(browser.starter.starts.size(), 1u);
        const RecordingProcessStarter::Start &start = browser.starter.starts.front();
        // The folder of the added program is no part of the case, so only the file name is
        // compared.
        EXPECT_EQ(QFileInfo(start.program).fileName(), QString::fromLatin1(c.started));
        EXPECT_EQ(start.arguments, (QStringList{QStringLiteral("-url"), file}));
    }
    EXPECT_TRUE(BrowserRecorder::bytesOf(file).startsWith("<p>x</p>"));
    EXPECT_TRUE(sink.messages().empty());
}

// In these rows only the default setting goes straight to the default application. Any other
// value, or none, takes a Firefox if there is one, firefox-esr before firefox, and otherwise ends
// at the default application too. So OPERA with both programs starts firefox-esr, while IE with
// neither goes to the opener.
INSTANTIATE_TEST_SUITE_P(
    Table, BrowserChoice,
    testing::Values(BrowserCase{"unset_none_found", nullptr, false, false, nullptr},
                    BrowserCase{"unset_firefox", nullptr, false, true, "firefox"},
                    BrowserCase{"unset_esr_first", nullptr, true, true, "firefox-esr"},
                    BrowserCase{"default_despite_firefox", "Default", true, true, nullptr},
                    BrowserCase{"firefox_none_found", "MozillaFirefox", false, false, nullptr},
                    BrowserCase{"firefox_lower_case", "firefox", false, true, "firefox"},
                    BrowserCase{"chrome_means_firefox", "chrome", true, false, "firefox-esr"},
                    BrowserCase{"chrome_none_found", "chrome", false, false, nullptr},
                    BrowserCase{"mozilla_falls_to_firefox", "Mozilla", false, true, "firefox"},
                    BrowserCase{"explorer_falls_to_firefox", "Internet Explorer", false, true, "firefox"},
                    BrowserCase{"ie_none_found", "IE", false, false, nullptr},
                    BrowserCase{"opera_falls_to_firefox", "OPERA", true, true, "firefox-esr"},
                    BrowserCase{"explorer_none_found", "explorer", false, false, nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(HtmlReport, KindsOfTheSetting)
{
    // The longer name counts as Firefox and plain mozilla as a kind of its own, so comparing just
    // the beginning would mix them up. Upper and lower case make no difference.
    EXPECT_EQ(TBrowserInvoker::KindOfSetting(QStringLiteral("MozillaFirebird")), bkFirefox);
    EXPECT_EQ(TBrowserInvoker::KindOfSetting(QStringLiteral("mozilla")), bkMozilla);
    EXPECT_EQ(TBrowserInvoker::KindOfSetting(QStringLiteral("Explorer")), bkExplorer);
    EXPECT_EQ(TBrowserInvoker::KindOfSetting(QStringLiteral("opera")), bkOpera);
    EXPECT_EQ(TBrowserInvoker::KindOfSetting(QStringLiteral("default")), bkDefault);
}

TEST_F(HtmlReport, FailedStartShowsTheBrowserAndTheReason)
{
    const QString firefox = browser.addProgram(QStringLiteral("firefox"));
    // A text here makes the starter report a failed start with this reason, which the message must
    // repeat below the program's path.
    browser.starter.failure = QStringLiteral("Permission denied");
    FixedReport(QStringLiteral("<p>x</p>")).Execute();
    ASSERT_EQ(browser.starter.starts.size(), 1u);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Браузърът \"%1\" не може да се стартира:\nPermission denied")
                                            .arg(QDir::toNativeSeparators(firefox))});
}

TEST_F(HtmlReport, DefaultApplicationMissingShowsTheFile)
{
    struct Refusing : IUrlOpener {
        bool OpenUrl(const QUrl &) override { return false; }
    } refusing;
    // Declared after the opener it is given, so it is destroyed before it. No browser is set and
    // no program added, which leads the file to this opener, and its refusal must end in a
    // message.
    ScopedBrowserLaunchers installed(&browser.starter, &refusing);
    FixedReport(QStringLiteral("<p>x</p>")).Execute();
    ASSERT_EQ(sink.texts().size(), 1);
    // The temporary file's name differs from run to run, so only the beginning of the message is
    // fixed.
    EXPECT_TRUE(sink.texts().front().startsWith(QStringLiteral("Файлът \""))) << sink.texts().front().toStdString();
}

} // namespace
