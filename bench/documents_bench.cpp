#include <benchmark/benchmark.h>

#include <QDate>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include "BenchGuiApplication.h"
#include "CatalogueResolvers.h"
#include "Cp1251.h"
#include "DataSet.h"
#include "DocsRegister.h"
#include "DocPageLayout.h"
#include "FolderDb.h"
#include "InitializeTables.h"
#include "RtfDocument.h"
#include "Transaction.h"

// The HR documents: a 20-page labour contract read from RTF and laid out into pages, and written back to
// RTF, each beside the bare operation of the same text: QTextDocument::setPlainText plus the same layout, and
// the plain text taken out and encoded. Goals: reading and layout under 0.3 s, writing under 0.1 s; the
// register's document search over 5,000 rows under 50 ms.

namespace {

// A contract of the templates' kind: a centred bold title, justified clauses with bold numbers and first-line
// indents, bullet lists and signature lines, about 20 pages of A4.
QTextDocument &Contract()
{
    static QTextDocument *doc = [] {
        EnsureGuiApplication();
        auto *d = new QTextDocument; // lives for the run
        QTextCursor c(d);
        QTextCharFormat plain;
        plain.setFontFamilies({QStringLiteral("Times New Roman")});
        plain.setFontPointSize(12);
        QTextCharFormat bold = plain;
        bold.setFontWeight(QFont::Bold);
        QTextCharFormat title = bold;
        title.setFontPointSize(16);
        QTextBlockFormat centre;
        centre.setAlignment(Qt::AlignHCenter);
        QTextBlockFormat clause;
        clause.setAlignment(Qt::AlignJustify);
        clause.setTextIndent(36);
        c.setBlockFormat(centre);
        c.insertText(QStringLiteral("ТРУДОВ ДОГОВОР"), title);
        c.insertBlock(centre, plain);
        c.insertText(QStringLiteral("№ 12 от 18.12.2026 г., гр. София"), plain);
        for (int i = 1; i <= 490; ++i) {
            c.insertBlock(clause, plain);
            c.insertText(QStringLiteral("Чл. %1. ").arg(i), bold);
            c.insertText(QStringLiteral("Работодателят възлага, а работникът приема да изпълнява длъжността, "
                                        "определена в този договор, при условията на действащото "
                                        "законодателство и вътрешните правила на предприятието."),
                         plain);
            if (i % 10 == 0) {
                QTextListFormat list;
                list.setStyle(QTextListFormat::ListDisc);
                c.insertBlock(QTextBlockFormat(), plain);
                c.createList(list);
                c.insertText(QStringLiteral("основно трудово възнаграждение"), plain);
                c.insertBlock();
                c.insertText(QStringLiteral("допълнително възнаграждение за стаж"), plain);
            }
        }
        c.insertBlock(QTextBlockFormat(), plain);
        c.insertText(QStringLiteral("Работодател: ..................\tРаботник: .................."), plain);
        return d;
    }();
    return *doc;
}

const QByteArray &ContractRtf()
{
    static const QByteArray rtf = WriteRtf(Contract());
    return rtf;
}

const QString &ContractText()
{
    static const QString text = Contract().toPlainText();
    return text;
}

void BM_ReadRtfAndLayout(benchmark::State &state)
{
    const QByteArray &rtf = ContractRtf();
    std::size_t pages = 0;
    for (auto _ : state) {
        QTextDocument doc;
        ReadRtf(rtf, doc);
        pages = LayoutDocPages(doc, TDocPaper()).size();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_ReadRtfAndLayout)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The two halves of the above on their own.
void BM_ReadRtfOnly(benchmark::State &state)
{
    const QByteArray &rtf = ContractRtf();
    for (auto _ : state) {
        QTextDocument doc;
        ReadRtf(rtf, doc);
        benchmark::DoNotOptimize(doc.blockCount());
    }
}
BENCHMARK(BM_ReadRtfOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LayoutOnly(benchmark::State &state)
{
    const QTextDocument &doc = Contract();
    for (auto _ : state)
        benchmark::DoNotOptimize(LayoutDocPages(doc, TDocPaper()).size());
}
BENCHMARK(BM_LayoutOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SetPlainTextAndLayout(benchmark::State &state)
{
    const QString &text = ContractText();
    std::size_t pages = 0;
    for (auto _ : state) {
        QTextDocument doc;
        doc.setPlainText(text);
        pages = LayoutDocPages(doc, TDocPaper()).size();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_SetPlainTextAndLayout)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_WriteRtf(benchmark::State &state)
{
    const QTextDocument &doc = Contract();
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteRtf(doc));
    state.counters["bytes"] = double(ContractRtf().size());
}
BENCHMARK(BM_WriteRtf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PlainTextOut(benchmark::State &state)
{
    const QTextDocument &doc = Contract();
    for (auto _ : state)
        benchmark::DoNotOptimize(Cp1251::fromUnicode(doc.toPlainText()));
}
BENCHMARK(BM_PlainTextOut)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// ---------------------------------------------------------------------------------------------------------
// The register's document search over 5,000 dolmDocs3 rows of one person (goal: one search under 50 ms),
// beside the bare read of the same rows with a prepared statement.
constexpr int s_docRows = 5000;
const QString s_docEgn = QStringLiteral("7501011234");

// A firm folder whose register holds 5,000 documents of one person.
class DocsFolder
{
public:
    DocsFolder() : m_folder(m_dir.path() + QLatin1Char('/'))
    {
        InstallCatalogueResolvers();
        InitializeTables(m_folder);
        m_db = FolderDb(m_folder);
        Transaction transaction(m_db);
        const QStringList titles{QStringLiteral("Трудов договор № %1"), QStringLiteral("Допълнително споразумение №%1"),
                                 QStringLiteral("Молба за платен отпуск %1"), QStringLiteral("Заповед 100% №%1")};
        for (int i = 1; i <= s_docRows; ++i)
            m_db.exec(QStringLiteral("insert into dolmDocs3 (SHAB_ID, Title, Filename, EGN, SlujIme, DocDate, DocNomer, "
                                     "DocType) values ('RTF_TR_DOG', ?, ?, ?, 'Иван Петров Иванов', ?, ?, '')"),
                      {titles[i % titles.size()].arg(i), QStringLiteral("doc%1").arg(i), s_docEgn,
                       QDate(2000, 1, 1).addDays(i).toString(Qt::ISODate), i});
        transaction.commit();
    }
    ~DocsFolder() { FolderDb::close(m_folder); }
    DocsFolder(const DocsFolder &) = delete;
    DocsFolder &operator=(const DocsFolder &) = delete;

    const FolderDb &db() const { return m_db; }

private:
    QTemporaryDir m_dir;
    QString m_folder;
    FolderDb m_db;
};

DocsFolder &Docs()
{
    static DocsFolder folder;
    return folder;
}

// The register's search: the person's documents, two words in other letter case, one with "%".
void BM_DocumentSearch(benchmark::State &state)
{
    const FolderDb &db = Docs().db();
    DataSet docs(db);
    int shown = 0;
    for (auto _ : state) {
        OpenPersonDocs(db, s_docEgn, QStringLiteral("ЗАПОВЕД 0%"), docs);
        shown = docs.recordCount();
        benchmark::DoNotOptimize(shown);
    }
    docs.close();
    state.counters["shown"] = shown;
}
BENCHMARK(BM_DocumentSearch)->Unit(benchmark::kMillisecond);

// The bare read of the person's rows in the same order.
void BM_BareDocumentRead(benchmark::State &state)
{
    const FolderDb &db = Docs().db();
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery query = db.exec(QStringLiteral("select * from dolmDocs3 where EGN=? order by DocDate desc, ID desc"),
                                  {s_docEgn});
        rows = 0;
        while (query.next()) {
            benchmark::DoNotOptimize(query.value(2));
            ++rows;
        }
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_BareDocumentRead)->Unit(benchmark::kMillisecond);
// ---------------------------------------------------------------------------------------------------------

} // namespace
