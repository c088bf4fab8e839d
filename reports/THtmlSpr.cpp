/*
 * Turns a parameter bag and a template into an HTML report and opens it in the browser. Execute
 * drives the run: a derived GenerateSpr returns the text, WriteReportFile stores it in a new
 * temporary file and the browser gets that file. Derived classes typically call LoadTemplate and
 * FillTemplate, which copies plain text and passes each tag through ParseTagAttributes, ExpandTag
 * and FormatField. The virtual methods here give neutral defaults, so a report overrides only what
 * it needs.
 */
#include "THtmlSpr.h"

#include <mutex>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QMetaType>
#include <QVariant>

#include "Currency.h"
#include "EQdException.h"
#include "FixedTexts.h"
#include "HtmlText.h"
#include "QdFiles.h"
#include "QdText.h"
#include "ReportFormat.h"
#include "TQdVariantHash.h"

// The library's templates reach the program and the tests once initialised.
static void initReportResources()
{
    static std::once_flag once;
    // Q_INIT_RESOURCE can't be used inside a namespace, which is why this function stands outside
    // the unnamed one. call_once makes repeated and concurrent calls harmless.
    std::call_once(once, [] { Q_INIT_RESOURCE(reports); });
}

THtmlSpr::THtmlSpr() = default;
THtmlSpr::~THtmlSpr() = default;

QString THtmlSpr::GenerateSpr(TQdVariantHash &)
{
    return QString();
}

QString THtmlSpr::GetHeader() const
{
    return QStringLiteral("стр. &p");
}

QString THtmlSpr::GetFooter() const
{
    return ReportFooter();
}

QString THtmlSpr::GetTitle() const
{
    return QString();
}

QString THtmlSpr::ResourceName() const
{
    return QString();
}

QStringList THtmlSpr::HtmlParams() const
{
    return {};
}

void THtmlSpr::Execute(TQdVariantHash *Params)
{
    // Stands in when the caller has no parameters, so GenerateSpr can take a reference and write
    // into it either way.
    TQdVariantHash own(59);
    const QString text = GenerateSpr(Params ? *Params : own);
    // A blank result means there is nothing to show: no file is made and no browser starts. The
    // default GenerateSpr ends here.
    if (text.trimmed().isEmpty())
        return;
    const QString fileName = WriteReportFile(HtmlCp1251(text + QStringLiteral("\r\n")));
    // The file is complete and closed by now. It is left in place, because OpenFile doesn't wait
    // for the browser to read it.
    m_browser.OpenFile(fileName);
}

void THtmlSpr::ShowSpr(const TFactory &Create, TQdVariantHash *Params)
{
    // The report lives only for this call and is destroyed even when Execute throws.
    const std::unique_ptr<THtmlSpr> report = Create();
    report->Execute(Params);
}

// Returns the full path of a newly created file holding exactly Bytes, or throws; a partly written
// file is removed.
QString THtmlSpr::WriteReportFile(const QByteArray &Bytes)
{
    const QString folder = TempFolder();
    if (folder.isEmpty())
        throw EQdException(QStringLiteral("Не може да се създаде временна папка."));
    // A name free now may be taken before the file is made: the exclusive open
    // refuses it and another name is drawn.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString fileName = folder + GetRandomFileName(QStringLiteral("dlm"), QStringLiteral("htm"), folder);
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // Only a name that is already taken is worth another try. Any other failure, such as a
            // folder without write access, would repeat, so it is reported at once.
            if (QFile::exists(fileName))
                continue;
            throw EQdException(QStringLiteral("Файлът \"%1\" не може да се създаде: %2")
                                   .arg(fileName, file.errorString()));
        }
        // The flush is part of the test because write may only have filled a buffer, and a full
        // disk would show up later.
        if (file.write(Bytes) != Bytes.size() || !file.flush()) {
            // The reason is fetched before close, which can clear it, and the file is closed
            // before removal because some platforms refuse to delete an open file.
            const QString reason = file.errorString();
            file.close();
            QFile::remove(fileName);
            throw EQdException(QStringLiteral("Файлът \"%1\" не може да се запише: %2").arg(fileName, reason));
        }
        file.close();
        return fileName;
    }
    throw EQdException(QStringLiteral("Не може да се създаде файл на справката в \"%1\".").arg(folder));
}

QString THtmlSpr::LoadTemplate(const QString &Name) const
{
    // An explicit name goes before the report's own; having neither is a programming error and
    // raises an assertion.
    const QString name = Name.isEmpty() ? ResourceName() : Name;
    if (name.isEmpty())
        throw EAssertionFailed(QStringLiteral("THtmlSpr::LoadTemplate: no template name"));
    // Must precede the load, which otherwise might not find the library's resources.
    initReportResources();
    return LoadTextResource(name);
}

// Copies the template and replaces its tags in one pass. Inserted values are never scanned again,
// so a value that looks like a tag is not expanded.
QString THtmlSpr::FillTemplate(const QString &Template, const TQdVariantHash &Params) const
{
    static const QString open = QStringLiteral("<!--?");
    static const QString close = QStringLiteral("-->");
    QString out;
    out.reserve(Template.size());
    qsizetype i = 0;
    const qsizetype length = Template.size();
    while (i < length) {
        // A tag begins where the five characters "<!--?" stand.
        if (i + 5 <= length && QStringView(Template).mid(i, 5) == open) {
            const qsizetype nameStart = i + 5;
            // The tag's name runs to the first blank, so a tag needs a blank before its closing
            // mark; without one the name reaches into the text that follows.
            qsizetype blank = Template.indexOf(QLatin1Char(' '), nameStart);
            if (blank < 0)
                blank = length;
            const QString name = Template.mid(nameStart, blank - nameStart);
            // In a template of 100 characters a mark found at 96 closes its tag (96 + 3 = 99), but
            // one at 97 reaches 100 and ends the output. A template therefore needs at least one
            // character, such as a line end, after its last tag.
            const qsizetype end = Template.indexOf(close, blank);
            // The "-->" must end before the template's last character; otherwise the
            // tag takes the rest of the template with it.
            if (end < 0 || end + close.size() >= length)
                break;
            TTagAttributes attributes;
            ParseTagAttributes(Template.mid(blank, end - blank), attributes);
            out += ExpandTag(name, attributes, Params);
            i = end + close.size();
            continue;
        }
        out += Template.at(i++);
    }
    return out;
}

QString THtmlSpr::ExpandTag(const QString &Name, const TTagAttributes &Attributes,
                            const TQdVariantHash &Params) const
{
    // A tag of another name vanishes from the page without an error.
    if (Name.toLower() != QLatin1String("pole"))
        return QString();
    const QString text = FormatField(Attributes, Params);
    const QString ime = Attributes.value(QStringLiteral("ime"));
    // A parameter listed in HtmlParams is inserted as it is, so the report must have escaped its
    // contents already.
    for (const QString &html : HtmlParams())
        if (html.compare(ime, Qt::CaseInsensitive) == 0)
            return text;
    // Escaping follows the padding done in FormatField, so a width counts the visible characters
    // and not the longer escaped forms.
    return HtmlEscape(text);
}

namespace {

// Lists the types that are formatted as whole numbers, the character types among them. Bool is not
// one of them.
bool isIntegerType(int type)
{
    switch (type) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

} // namespace

// Chooses the format by the type stored in the bag, not by the tag. An unnamed, unknown or null
// parameter gives an empty text.
QString THtmlSpr::FormatField(const TTagAttributes &Attributes, const TQdVariantHash &Params)
{
    const QString name = Attributes.value(QStringLiteral("ime"));
    const QVariant *box = nullptr;
    if (name.isEmpty() || !Params.FindBox(name, box) || !box)
        return QString();
    const QVariant &value = *box;
    if (value.isNull())
        return QString();
    const QString format = Attributes.value(QStringLiteral("format"));
    const int type = value.metaType().id();
    if (isIntegerType(type)) {
        // All integer types are widened to 64 bits, so one argument type serves them all.
        return ReportFormat(format.isEmpty() ? QStringLiteral("%d") : format,
                            {TReportArg(value.toLongLong())});
    }
    if (type == QMetaType::Double || type == QMetaType::Float || type == qMetaTypeId<Currency>()) {
        // Floating-point values become Currency first, so they're formatted in the same way as
        // amounts stored as Currency.
        const Currency amount =
            type == qMetaTypeId<Currency>() ? value.value<Currency>() : Currency::fromStorage(value.toDouble());
        return ReportFormat(format.isEmpty() ? QStringLiteral("%12.2f") : format, {TReportArg(amount)});
    }
    if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
        // A plain date is taken at the start of its day, so that a pattern with time parts has
        // something to show.
        const QDateTime when = type == QMetaType::QDate ? value.toDate().startOfDay() : value.toDateTime();
        return FormatDatePattern(format.isEmpty() ? QStringLiteral("dd.mm.yyyy") : format, when);
    }
    if (type == QMetaType::QString) {
        const QString text = value.toString();
        bool ok = false;
        // For strings "format" is ignored. Padding needs both a positive whole "shir" and a known
        // "podr"; if either is missing the text stays as it is.
        const int width = Attributes.value(QStringLiteral("shir")).toInt(&ok);
        if (!ok || width <= 0)
            return text;
        const QString podr = Attributes.value(QStringLiteral("podr")).toLower();
        if (podr == QLatin1String("liavo"))
            return PadRight(text, width);
        if (podr == QLatin1String("centur"))
            return CenterText(text, width);
        if (podr == QLatin1String("diasno"))
            return PadLeft(text, width);
        return text;
    }
    // Types not handled above, bool included, show as nothing.
    return QString();
}

// Reads name=value pairs from left to right. For "ime=firma shir=10" the first sign is at 3, the
// value covers 4 to 8, and after the blank at 9 the next name starts at 10. Names are lowered to
// match the lookups in FormatField and ExpandTag; values keep their case.
void THtmlSpr::ParseTagAttributes(const QString &Text, TTagAttributes &Attributes)
{
    const QString text = Text.trimmed();
    qsizetype i = 0;
    const qsizetype length = text.size();
    while (i < length) {
        const qsizetype equals = text.indexOf(QLatin1Char('='), i);
        // Trailing words without an equals sign are dropped.
        if (equals < 0)
            break;
        const QString name = text.mid(i, equals - i).trimmed().toLower();
        qsizetype at = equals + 1;
        QString value;
        if (at < length && text.at(at) == QLatin1Char('"')) {
            const qsizetype quote = text.indexOf(QLatin1Char('"'), at + 1);
            // Without a closing quote the value takes the rest of the text, its opening quote
            // included.
            if (quote < 0) {
                value = text.mid(at);
                at = length;
            } else {
                value = text.mid(at + 1, quote - at - 1);
                at = quote + 1;
            }
        } else {
            // An unquoted value ends at the first blank, so a value containing blanks must be
            // quoted, and a blank right after the equals sign leaves it empty.
            qsizetype blank = text.indexOf(QLatin1Char(' '), at);
            if (blank < 0)
                blank = length;
            value = text.mid(at, blank - at);
            at = blank;
        }
        Attributes.insert(name, value);
        while (at < length && text.at(at) == QLatin1Char(' '))
            ++at;
        i = at;
    }
}
