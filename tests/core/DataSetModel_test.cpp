/*
 * Checks DataSetModel, which presents the rows and fields of a DataSet as a table model, against
 * small database tables. Reading goes from a cell through the column's field and text functions
 * and must not move the dataset. Writing has two modes: by default setData moves to the row, edits
 * and posts it, and with row buffering it changes only the buffer of the current row and leaves
 * moving and posting to the owner. The tests watch both sides, comparing the dataset's state with
 * what the database holds, and look for refusals in the message sink and in "error.log".
 */
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>


#include "DataSet.h"
#include "DataSetModel.h"
#include "EDatabaseError.h"
#include "EQdException.h"
#include "FolderDbFixture.h"
#include "ProgramFolder.h"
#include "RecordingMessageSink.h"

namespace {

class DataSetModelTest : public FolderDbFixture
{
protected:
    void SetUp() override
    {
        FolderDbFixture::SetUp();
        exec(QStringLiteral("create table dolmVedom (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "Ime VARCHAR(20) NOT NULL, BroiNeosig REAL)"));
        // In the new table the rows get the IDs 1 and 2, which the tests use in their queries. The
        // NULL in the first row shows how a missing number is displayed and edited.
        exec(QStringLiteral("insert into dolmVedom (Ime, BroiNeosig) values ('Петър', NULL), "
                            "('Иван', 1.5)"));
    }
};

TEST_F(DataSetModelTest, ShowsRowsFieldsAndDisplayTexts)
{
    DataSet ds(m_db);
    ds.setTableName(QStringLiteral("dolmVedom"));
    // A calculated field has no column in the table; it comes after the three stored fields and so
    // becomes the fourth column.
    ds.addCalcField({QStringLiteral("Etiket"), TFieldKind::Alpha, 40, false});
    ds.onCalcFields([](DataSet &d) {
        d.fieldByName(QStringLiteral("Etiket"))
            .setAsString(QStringLiteral("№") + d.fieldByName(QStringLiteral("ID")).asString());
    });
    // This changes only the text shown: the NULL appears as "0" for display, while the edit role
    // below still gives an invalid value.
    ds.fieldByName(QStringLiteral("BroiNeosig")).setOnGetText([](const DataField &f) {
        return f.isNull() ? QStringLiteral("0") : f.asString();
    });
    DataSetModel model(ds);
    // The model is attached before the dataset is opened, so it must follow the opening by itself.
    EXPECT_EQ(model.rowCount(), 0);
    ds.open();
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 4);
    QStringList headers;
    for (int c = 0; c < model.columnCount(); ++c)
        headers << model.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{QStringLiteral("ID"), QStringLiteral("Ime"),
                                    QStringLiteral("BroiNeosig"), QStringLiteral("Etiket")}));

    // Rows other than the current one are shown without moving the dataset.
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), QStringLiteral("0"));
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), QStringLiteral("1.5"));
    // The current row is the first one, so the calculated field has to be worked out for the
    // second row as well, without leaving its result in the current row's field.
    EXPECT_EQ(model.data(model.index(1, 3)).toString(), QStringLiteral("№2"));
    EXPECT_EQ(model.data(model.index(1, 1), Qt::EditRole), QVariant(QStringLiteral("Иван")));
    EXPECT_FALSE(model.data(model.index(0, 2), Qt::EditRole).isValid());
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Etiket")).asString(), QStringLiteral("№1"));

    EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable); // autoincrement
    EXPECT_FALSE(model.flags(model.index(0, 3)) & Qt::ItemIsEditable); // calculated

    // From here on the column indexes count within the chosen fields, so "ime" is column 0
    // although it is the second field of the table.
    model.setColumns({QStringLiteral("ime"), QStringLiteral("BroiNeosig")});
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), QStringLiteral("Иван"));

    // A new row shows at once; the rows follow the dataset.
    ds.append();
    EXPECT_EQ(model.rowCount(), 3);
    ds.cancel();
    EXPECT_EQ(model.rowCount(), 2);
    // The row is deleted past the dataset, so the model can learn of it only through the refresh.
    exec(QStringLiteral("delete from dolmVedom where ID=1"));
    ds.refresh();
    EXPECT_EQ(model.rowCount(), 1);
}

TEST_F(DataSetModelTest, ReadOnlyDatasetGivesNoEditableCells)
{
    DataSet ds(m_db);
    // A grouped query has no row of a table behind its result, so there is nothing to write an
    // edit to.
    ds.setSql(QStringLiteral("select Ime, count(*) as Broi from dolmVedom group by Ime"));
    ds.open();
    DataSetModel model(ds);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, 0), QStringLiteral("x")));
}

TEST_F(DataSetModelTest, EditsGoThroughTheDatasetsBeforePost)
{
    RecordingMessageSink sink;
    DataSet ds(m_db);
    ds.setTableName(QStringLiteral("dolmVedom"));
    bool refuse = true;
    ds.onBeforePost([&refuse](DataSet &d) {
        if (refuse && d.fieldByName(QStringLiteral("BroiNeosig")).asFloat() > 10)
            throw EQdException(QStringLiteral("Твърде много неосигурени дни."));
    });
    ds.open();
    DataSetModel model(ds);
    int changed = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&changed] { ++changed; });

    // The dataset stands on the first row, so setData moves to the second, writes 12 and tries to
    // post. The refusal leaves it there in the edit state with the value kept, for the user to
    // correct or cancel, and the database keeps 1.5.
    EXPECT_FALSE(model.setData(model.index(1, 2), 12));
    EXPECT_EQ(ds.state(), TDataSetState::Edit);
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_DOUBLE_EQ(ds.fieldByName(QStringLiteral("BroiNeosig")).asFloat(), 12);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select BroiNeosig from dolmVedom where ID=2")).toDouble(),
                     1.5);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Твърде много неосигурени дни.")});

    // A required field emptied through the grid is refused the same way.
    ds.cancel();
    sink.clear();
    EXPECT_FALSE(model.setData(model.index(0, 1), QString()));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Полето 'Ime' трябва да има стойност.")});
    EXPECT_EQ(scalar(QStringLiteral("select Ime from dolmVedom where ID=1")).toString(),
              QStringLiteral("Петър"));
    ds.cancel();

    refuse = false;
    // The same edit as the refused one now passes, which shows that only the handler stood in the
    // way; the dataset is back in the browse state after posting.
    EXPECT_TRUE(model.setData(model.index(1, 2), 12));
    EXPECT_EQ(ds.state(), TDataSetState::Browse);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select BroiNeosig from dolmVedom where ID=2")).toDouble(),
                     12);
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), QStringLiteral("12"));
    EXPECT_GT(changed, 0);
}

// Rows of a sheet as a grid presents them: a category shown by name, a tick shown
// as "ДА"/"НЕ", an amount right-aligned, and a column without a field. The program
// folder is a temporary one, so that "error.log" can be read.
class DescribedColumnsTest : public FolderDbFixture
{
protected:
    void SetUp() override
    {
        FolderDbFixture::SetUp();
        ASSERT_TRUE(m_programDir.isValid());
        SetProgramFolder(m_programDir.path());
        exec(QStringLiteral("create table dolmRed (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "Ime VARCHAR(20) NOT NULL, Vid INTEGER, Suma REAL, Malko_Dete BOOLEAN)"));
        // The rows cover the special cases: category 9 has no name, one amount is NULL and one
        // tick is NULL. Their IDs are 1 to 3, one more than the row index in the model.
        exec(QStringLiteral("insert into dolmRed (Ime, Vid, Suma, Malko_Dete) values "
                            "('Петър', 2, 1234.5, 1), ('Иван', 3, NULL, 0), ('Мария', 9, 7, NULL)"));
        // The dataset is a member and is built before the database is ready, so it gets its
        // database only here.
        rows.setDatabase(m_db);
        rows.setTableName(QStringLiteral("dolmRed"));
        rows.onAfterScroll([this](DataSet &) { ++scrolls; });
        rows.onBeforePost([this](DataSet &) { ++posts; });
    }
    void TearDown() override
    {
        // The dataset lives on until the fixture is destroyed, so it has to be closed before the
        // base class takes its tear-down steps.
        rows.close();
        SetProgramFolder(QString());
        FolderDbFixture::TearDown();
    }

    // The tests address these columns by position: 0 name, 1 category, 2 amount, 3 tick, 4 without
    // a field, 5 the read-only ID. A change of the order would have to be carried into them.
    static std::vector<DataSetColumn> sheetColumns()
    {
        // Being static, the list can be used by the functions below without a capture and is still
        // there after this method has returned.
        static const QStringList names{QStringLiteral("Работник"), QStringLiteral("Служител")};
        DataSetColumn ime;
        ime.fieldName = QStringLiteral("ime"); // any letter case finds the field
        ime.title = QStringLiteral("Име");
        DataSetColumn vid;
        vid.fieldName = QStringLiteral("Vid");
        vid.title = QStringLiteral("Категория");
        vid.pickList = names;
        // Categories are stored from 2 upwards: 2 gives index 0, "Работник", and 3 gives index 1.
        // The 9 of the third row gives index 7, outside the list, and is shown as an empty text.
        vid.displayText = [](const DataField &f) {
            const int i = f.asInteger() - 2;
            return i >= 0 && i < names.size() ? names[i] : QString();
        };
        vid.editText = vid.displayText;
        // The reverse of the display: the position in the list plus 2 is stored. An unknown name
        // raises before the field is touched, so a refused text leaves the value as it was.
        vid.setText = [](DataField &f, const QString &text) {
            const int i = int(names.indexOf(text));
            if (i < 0)
                throw EDatabaseError(QStringLiteral("Няма категория '%1'.").arg(text));
            f.setAsInteger(i + 2);
        };
        // Without a title and text functions this column shows the defaults: the field's name as
        // header, the field's own text, and writing through the field's text setter.
        DataSetColumn suma;
        suma.fieldName = QStringLiteral("Suma");
        suma.alignment = Qt::AlignRight | Qt::AlignVCenter;
        DataSetColumn dete;
        dete.fieldName = QStringLiteral("Malko_Dete");
        // A NULL tick reads as false and is therefore shown as "НЕ", as the third row expects.
        dete.displayText = [](const DataField &f) {
            return f.asBoolean() ? QStringLiteral("ДА") : QStringLiteral("НЕ");
        };
        dete.editText = dete.displayText;
        dete.setText = [](DataField &f, const QString &text) {
            f.setAsBoolean(text == QStringLiteral("ДА"));
        };
        DataSetColumn calc;
        calc.title = QStringLiteral(" *");
        DataSetColumn id;
        id.fieldName = QStringLiteral("ID");
        id.readOnly = true;
        return {ime, vid, suma, dete, calc, id};
    }

    // Reads the table directly and past the dataset, so it shows what was really posted and not
    // what is in the buffer. A field name cannot be a bound parameter, so it is put into the
    // statement.
    QVariant stored(const QString &field, int id) const
    {
        return scalar(QStringLiteral("select %1 from dolmRed where ID=?").arg(field), {id});
    }
    // A log that was never written reads as empty, which is how the tests recognise that nothing
    // was logged.
    QString errorLog() const
    {
        QFile file(m_programDir.filePath(QStringLiteral("error.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir m_programDir;
    RecordingMessageSink sink;
    DataSet rows;
    int scrolls = 0;
    int posts = 0;
};

TEST_F(DescribedColumnsTest, ColumnsShowTitlesTextsAlignmentAndPickLists)
{
    DataSetModel model(rows);
    model.setColumnDescriptions(sheetColumns());
    rows.open();
    rows.next(); // the current row is the second
    // Opening and moving may have counted already; from here on only scrolling caused by reading
    // cells would show.
    scrolls = 0;
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 6);

    QStringList headers;
    for (int c = 0; c < model.columnCount(); ++c)
        headers << model.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{"Име", "Категория", "Suma", "Malko_Dete", " *", "ID"}))
        << "an empty title is the field's name";

    const QStringList expected[] = {{"Петър", "Работник", "1234.5", "ДА", "", "1"},
                                    {"Иван", "Служител", "", "НЕ", "", "2"},
                                    {"Мария", "", "7", "НЕ", "", "3"}};
    for (int r = 0; r < 3; ++r) {
        QStringList shown;
        for (int c = 0; c < model.columnCount(); ++c)
            shown << model.data(model.index(r, c)).toString();
        EXPECT_EQ(shown, expected[r]) << "row " << r;
    }
    EXPECT_EQ(model.data(model.index(0, 1), Qt::EditRole), QVariant(QStringLiteral("Работник")));
    // The amount column has no edit text, so the editor gets the number itself and not its text.
    EXPECT_EQ(model.data(model.index(2, 2), Qt::EditRole), QVariant(7.0))
        << "without an edit text the value as stored";
    EXPECT_FALSE(model.data(model.index(0, 4)).isValid()) << "a column without a field";
    EXPECT_EQ(model.data(model.index(0, 2), Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(model.data(model.index(0, 0), Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::BackgroundRole).isValid());

    EXPECT_EQ(rows.recNo(), 2) << "reading other rows moves nothing";
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Ime")).asString(), QStringLiteral("Иван"));

    EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(0, 4)) & Qt::ItemIsEditable) << "no field";
    EXPECT_FALSE(model.flags(model.index(0, 5)) & Qt::ItemIsEditable) << "read-only column";

    EXPECT_EQ(model.columnOfField(QStringLiteral("IME")), 0);
    EXPECT_EQ(model.columnOfField(QStringLiteral("Malko_Dete")), 3);
    EXPECT_EQ(model.columnOfField(QStringLiteral("BroiNeosig")), -1);
    EXPECT_EQ(model.columnDescription(1).title, QStringLiteral("Категория"));

    EXPECT_EQ(model.data(model.index(0, 1), DataSetModel::PickListRole).toStringList(),
              (QStringList{"Работник", "Служител"}));
    int pickListChanges = 0;
    // Only a change limited to column 1 that names the pick list role is counted, so a reset or a
    // change of the whole table would not satisfy the check.
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex &from, const QModelIndex &to, const QList<int> &roles) {
                         if (from.column() == 1 && to.column() == 1
                             && roles.contains(DataSetModel::PickListRole))
                             ++pickListChanges;
                     });
    model.setPickList(1, {QStringLiteral("Друг")});
    EXPECT_EQ(model.columnDescription(1).pickList, QStringList{QStringLiteral("Друг")});
    EXPECT_EQ(model.data(model.index(2, 1), DataSetModel::PickListRole).toStringList(),
              QStringList{QStringLiteral("Друг")});
    EXPECT_EQ(pickListChanges, 1);

    // Back to plain field columns.
    model.setColumns({QStringLiteral("Suma")});
    EXPECT_EQ(model.columnCount(), 1);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("1234.5"));
    // A plain column leaves the alignment to the view, while a described one answers left by
    // default.
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::TextAlignmentRole).isValid());
}

TEST_F(DescribedColumnsTest, DefaultModePostsTheTextParsedBack)
{
    DataSetModel model(rows);
    model.setColumnDescriptions(sheetColumns());
    rows.open();

    // Model row 1 is the row with ID 2. The text goes through the column's writer, index 0 + 2 =
    // 2, and is in the database at once, because this mode posts each edit.
    EXPECT_TRUE(model.setData(model.index(1, 1), QStringLiteral("Работник")));
    EXPECT_EQ(stored(QStringLiteral("Vid"), 2).toInt(), 2);
    EXPECT_TRUE(model.setData(model.index(1, 3), QStringLiteral("ДА")));
    EXPECT_EQ(stored(QStringLiteral("Malko_Dete"), 2).toInt(), 1);
    // A decimal comma is understood by the text setter, so "12,5" is stored as 12.5.
    EXPECT_TRUE(model.setData(model.index(0, 2), QStringLiteral("12,5")))
        << "without a writer the text goes through the field's text setter";
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("Suma"), 1).toDouble(), 12.5);
    EXPECT_EQ(rows.state(), TDataSetState::Browse);

    EXPECT_FALSE(model.setData(model.index(0, 1), QStringLiteral("Шеф")));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Няма категория 'Шеф'.")})
        << "the default mode keeps reporting through ShowError";
    EXPECT_TRUE(errorLog().isEmpty());
    // The writer raised before the field was changed, so the category stays 2 in the database.
    EXPECT_EQ(stored(QStringLiteral("Vid"), 1).toInt(), 2);
}

TEST_F(DescribedColumnsTest, RowBufferedEditChangesOnlyTheCurrentRowsBuffer)
{
    DataSetModel model(rows);
    model.setColumnDescriptions(sheetColumns());
    model.setRowBuffered(true);
    EXPECT_TRUE(model.rowBuffered());
    rows.open();
    rows.next();
    scrolls = 0;
    int changed = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&changed] { ++changed; });

    // The dataset stands on the second row and the edit aims at the first. It is refused without
    // moving or starting an edit, because a move could post or lose the owner's work.
    EXPECT_FALSE(model.setData(model.index(0, 0), QStringLiteral("Друг")))
        << "another row is the owner's to move to";
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_EQ(rows.recNo(), 2);

    EXPECT_TRUE(model.setData(model.index(1, 0), QStringLiteral("Иванка")));
    EXPECT_TRUE(model.setData(model.index(1, 1), QStringLiteral("Работник")));
    // Values may arrive as numbers as well as texts, as an editor for amounts may hand over
    // either.
    EXPECT_TRUE(model.setData(model.index(1, 2), 3.25));
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
    EXPECT_EQ(posts, 0) << "nothing is posted";
    // The database still has the old name while the model already shows the new one: the current
    // row is read from the buffer, not from the table.
    EXPECT_EQ(stored(QStringLiteral("Ime"), 2).toString(), QStringLiteral("Иван"));
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), QStringLiteral("Иванка"));
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("Работник"));
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), QStringLiteral("3.25"));
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("Петър"))
        << "other rows read around the buffer";
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Ime")).asString(), QStringLiteral("Иванка"))
        << "reading other rows keeps the buffer";
    EXPECT_TRUE(rows.modified());
    EXPECT_GT(changed, 0);
    EXPECT_EQ(scrolls, 0);

    EXPECT_FALSE(model.setData(model.index(0, 0), QStringLiteral("Друг")))
        << "no other row while the current one is in edit";
    // Posting is the owner's step, and it writes the fields changed so far together.
    rows.post();
    EXPECT_EQ(stored(QStringLiteral("Ime"), 2).toString(), QStringLiteral("Иванка"));
    EXPECT_EQ(stored(QStringLiteral("Vid"), 2).toInt(), 2);

    // A new row is edited the same way.
    rows.append();
    // The appended row counts in the model although the table still holds three rows, so it can be
    // edited at index 3 before it is posted.
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_TRUE(model.setData(model.index(3, 0), QStringLiteral("Нов")));
    EXPECT_EQ(rows.state(), TDataSetState::Insert);
    EXPECT_EQ(model.data(model.index(3, 0)).toString(), QStringLiteral("Нов"));
    EXPECT_EQ(count(QStringLiteral("dolmRed")), 3);
    EXPECT_TRUE(sink.messages().empty());
}

// One edit that the row-buffered mode has to refuse; the column is a position in the list of
// sheetColumns.
struct RefusedEdit {
    const char *name;
    int column;
    QVariant value;
    const char *line;  // the class and the message in "error.log"; empty: none
};

class RowBufferedRefusal : public DescribedColumnsTest,
                           public testing::WithParamInterface<RefusedEdit>
{
};

TEST_P(RowBufferedRefusal, GoesToTheApplicationHandlerAndLeavesTheRow)
{
    const RefusedEdit &c = GetParam();
    std::vector<DataSetColumn> columns = sheetColumns();
    // The name column gets a writer that only calls Abort, the silent cancellation, which must
    // neither be logged nor shown.
    columns[0].setText = [](DataField &, const QString &) { Abort(); };
    DataSetModel model(rows);
    model.setColumnDescriptions(columns);
    model.setRowBuffered(true);
    rows.open();

    // After opening, the first row is the current one, so the edit is not refused for its row but
    // for the value or the cancellation.
    EXPECT_FALSE(model.setData(model.index(0, c.column), c.value));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Vid")).asInteger(), 2);
    EXPECT_DOUBLE_EQ(rows.fieldByName(QStringLiteral("Suma")).asFloat(), 1234.5);
    // A refused value must not leave a half-done change behind: the row counts as unmodified and
    // would have nothing to post.
    EXPECT_FALSE(rows.modified());
    EXPECT_EQ(posts, 0);
    EXPECT_TRUE(sink.texts().isEmpty()) << "no box of the default mode";
    const QString line = QString::fromUtf8(c.line);
    if (line.isEmpty()) {
        EXPECT_TRUE(errorLog().isEmpty());
        EXPECT_TRUE(sink.messages().empty());
    } else {
        // Only the end of the log line is compared, since the part before the class name is not
        // fixed here. The single line break in the next check means a single entry.
        EXPECT_TRUE(errorLog().endsWith(line + QLatin1Char('\n'))) << errorLog().toStdString();
        EXPECT_EQ(errorLog().count(QLatin1Char('\n')), 1);
        ASSERT_EQ(sink.messages().size(), 1u);
        EXPECT_EQ(sink.messages()[0].kind, RecordingMessageSink::Kind::Exception);
        // The message shown is the last part of the logged line, so the user sees the same text
        // without the class name.
        EXPECT_TRUE(line.endsWith(sink.messages()[0].text));
    }
}

// The first case is refused by the column's own writer, the second by the field's text setter, as
// the amount column has no writer, and the third by the cancelling writer.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowBufferedRefusal,
    testing::Values(
        RefusedEdit{"unknown_name", 1, QStringLiteral("Шеф"), ": (EDatabaseError) Няма категория 'Шеф'."},
        RefusedEdit{"not_a_number", 2, QStringLiteral("12a"),
                    ": (EDatabaseError) '12a' не е валидна стойност за полето 'Suma'."},
        RefusedEdit{"silent_cancellation", 0, QStringLiteral("Х"), ""}),
    [](const auto &info) { return std::string(info.param.name); });

// A page of a month of 1,000 rows x 43 columns: every cell is read without moving the
// dataset, and the row being edited keeps its buffer.
class DataSetModelPageTest : public FolderDbFixture
{
};

TEST_F(DataSetModelPageTest, ReadsAThousandRowsOfFortyThreeColumnsInPlace)
{
    // The ID and K1 to K42 make 43 columns. Odd numbers are REAL and even ones are text, and the
    // expected texts below follow the same split.
    QStringList declared{QStringLiteral("ID INTEGER PRIMARY KEY AUTOINCREMENT")};
    for (int c = 1; c < 43; ++c)
        declared << QStringLiteral("K%1 %2").arg(c).arg(c % 2 ? QStringLiteral("REAL")
                                                              : QStringLiteral("VARCHAR(20)"));
    exec(QStringLiteral("create table dolmGolqm (%1)").arg(declared.join(QStringLiteral(", "))));
    // A single transaction around the inserts spares a commit for each of the thousand rows.
    exec(QStringLiteral("begin"));
    for (int r = 1; r <= 1000; ++r) {
        QVariantList values;
        QStringList marks;
        for (int c = 1; c < 43; ++c) {
            // Each cell gets a value of its own, made from row and column: row 7 holds 7.03 in K3
            // and "р7к2" in K2. A cell read from the wrong place therefore cannot go unnoticed.
            values << (c % 2 ? QVariant(r + c / 100.0) : QVariant(QStringLiteral("р%1к%2").arg(r).arg(c)));
            marks << QStringLiteral("?");
        }
        // The NULL stands for the ID, which the table then numbers itself from 1 to 1000, so the
        // ID is the model's row index plus one.
        exec(QStringLiteral("insert into dolmGolqm values (NULL, %1)").arg(marks.join(QLatin1Char(','))),
             values);
    }
    exec(QStringLiteral("commit"));

    DataSet rows(m_db);
    rows.setTableName(QStringLiteral("dolmGolqm"));
    int scrolls = 0;
    rows.onAfterScroll([&scrolls](DataSet &) { ++scrolls; });
    rows.open();
    DataSetModel model(rows);
    std::vector<DataSetColumn> columns(43);
    for (int c = 0; c < 43; ++c)
        columns[std::size_t(c)].fieldName = c == 0 ? QStringLiteral("ID") : QStringLiteral("K%1").arg(c);
    model.setColumnDescriptions(columns);
    model.setRowBuffered(true);
    // The dataset counts rows from 1 and the model from 0, so record 500 is row 499. The move has
    // to come first, as the buffered mode accepts an edit of the current row only.
    rows.moveTo(500);
    ASSERT_TRUE(model.setData(model.index(499, 2), QStringLiteral("променен")));
    scrolls = 0;

    ASSERT_EQ(model.rowCount(), 1000);
    ASSERT_EQ(model.columnCount(), 43);
    // Differences are counted and checked once at the end, as a wrong mapping could otherwise
    // print a failure for each of the 43,000 cells.
    int mismatches = 0;
    for (int r = 0; r < model.rowCount(); ++r) {
        for (int c = 0; c < model.columnCount(); ++c) {
            const QString text = model.data(model.index(r, c)).toString();
            // QString::number gives six significant digits by default, just enough for the largest
            // number here, 1000.41. The edited cell is the one place where the buffer and not the
            // table decides.
            QString expected;
            if (c == 0)
                expected = QString::number(r + 1);
            else if (r == 499 && c == 2)
                expected = QStringLiteral("променен");
            else if (c % 2)
                expected = QString::number(r + 1 + c / 100.0);
            else
                expected = QStringLiteral("р%1к%2").arg(r + 1).arg(c);
            mismatches += text != expected;
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(scrolls, 0);
    // After all the reading the dataset still stands on the edited row with its unposted change,
    // so scrolling through a large sheet cannot cost the user an edit.
    EXPECT_EQ(rows.recNo(), 500);
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("K2")).asString(), QStringLiteral("променен"));
    rows.close();
}

} // namespace
