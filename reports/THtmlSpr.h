#pragma once

#include <functional>
#include <memory>

#include <QHash>
#include <QString>
#include <QStringList>

#include "TBrowserInvoker.h"

class TQdVariantHash;

// The attributes of a template tag: names in lower case, values as written.
using TTagAttributes = QHash<QString, QString>;

// The base of the reports written as HTML and opened in the browser. A report fills
// its parameter bag, loads its template (an HTML file among the library's resources,
// stored under its upper-case name) and fills the template's tags with the bag's
// values; Execute writes the result into a new file "dlm….htm" of the program's
// private temporary folder and hands it to the browser (TBrowserInvoker).
//
// The template language: "<!--?name attributes-->" is a tag; only the tag "pole"
// produces text, the value of the bag named by its attribute "ime" (see FormatField),
// HTML-escaped unless the report names it among HtmlParams. Every other tag is
// removed. A tag whose "-->" ends the template is dropped; a tag without "-->"
// swallows the rest of the template.
class THtmlSpr
{
public:
    // Chooses the browser.
    THtmlSpr();
    virtual ~THtmlSpr();
    THtmlSpr(const THtmlSpr &) = delete;
    THtmlSpr &operator=(const THtmlSpr &) = delete;

    // The finished HTML text; the base gives the empty text. A report reads its data,
    // puts values into Params, loads its template and fills it.
    virtual QString GenerateSpr(TQdVariantHash &Params);
    // The page header and footer a browser would print ("стр. &p" and the program's
    // report footer in the base); the browsers' page setup is not touched, so nothing
    // reads them.
    virtual QString GetHeader() const;
    virtual QString GetFooter() const;
    // The report's name; the base gives the empty text.
    virtual QString GetTitle() const;
    // The name of the report's template; the base gives the empty text.
    virtual QString ResourceName() const;
    // The parameters whose values are HTML the report built itself (every value inside
    // escaped): a tag inserts them unescaped. None in the base.
    virtual QStringList HtmlParams() const;

    // Runs the report: GenerateSpr with the bag (a bag of its own when none is given);
    // text that is blank after trimming writes nothing and opens nothing; else the
    // text and CR LF are written in code page 1251 (a character without a byte as a
    // numeric character reference) into a new report file, which the browser opens.
    // An error writing the file raises EQdException.
    void Execute(TQdVariantHash *Params = nullptr);

    // Makes a report with the factory, executes it with the bag and frees it, also
    // when an exception passes.
    using TFactory = std::function<std::unique_ptr<THtmlSpr>()>;
    static void ShowSpr(const TFactory &Create, TQdVariantHash *Params = nullptr);
    template <class TReport>
    static void ShowSpr(TQdVariantHash *Params = nullptr)
    {
        ShowSpr([] { return std::make_unique<TReport>(); }, Params);
    }

    // The text of the template Name, or of ResourceName() when Name is empty; a
    // missing template shows the resource's error and gives the empty text. Both
    // names empty raises EAssertionFailed.
    QString LoadTemplate(const QString &Name = QString()) const;
    // The template with every tag replaced by ExpandTag.
    QString FillTemplate(const QString &Template, const TQdVariantHash &Params) const;
    // A tag's text: the name is compared in lower case; "pole" gives FormatField,
    // escaped unless it names one of HtmlParams; every other tag the empty text.
    QString ExpandTag(const QString &Name, const TTagAttributes &Attributes, const TQdVariantHash &Params) const;
    // The plain text of a "pole" tag: the value named by "ime" (empty when the
    // attribute or the value is missing). Integers by "format" (default "%d"), reals
    // by "format" (default "%12.2f"), dates and times by "format" as a date pattern
    // (FormatDatePattern; default "dd.mm.yyyy"); a text with a positive width "shir"
    // is cut or padded by "podr" ("liavo" on the right, "centur" centred, "diasno" on
    // the left; any other value leaves it unchanged). Any other value: empty.
    static QString FormatField(const TTagAttributes &Attributes, const TQdVariantHash &Params);
    // Reads pairs name=value separated by blanks from the trimmed text; a value that
    // begins with a double quote runs to the next one. Names in lower case.
    static void ParseTagAttributes(const QString &Text, TTagAttributes &Attributes);

    // Creates a new report file "dlm….htm" in the program's private temporary folder
    // (exclusive creation) holding the bytes; returns its path. Raises EQdException
    // when it cannot be created or written.
    static QString WriteReportFile(const QByteArray &Bytes);

    TBrowserInvoker &Browser() { return m_browser; }

private:
    TBrowserInvoker m_browser;
};
