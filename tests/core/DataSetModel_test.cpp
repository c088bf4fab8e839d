#include <gtest/gtest.h>


#include "DataSet.h"
#include "DataSetModel.h"
#include "EQdException.h"
#include "FolderDbFixture.h"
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
        exec(QStringLiteral("insert into dolmVedom (Ime, BroiNeosig) values ('Петър', NULL), "
                            "('Иван', 1.5)"));
    }
};

TEST_F(DataSetModelTest, ShowsRowsFieldsAndDisplayTexts)
{
    DataSet ds(m_db);
    ds.setTableName(QStringLiteral("dolmVedom"));
    ds.addCalcField({QStringLiteral("Etiket"), TFieldKind::Alpha, 40, false});
    ds.onCalcFields([](DataSet &d) {
        d.fieldByName(QStringLiteral("Etiket"))
            .setAsString(QStringLiteral("№") + d.fieldByName(QStringLiteral("ID")).asString());
    });
    ds.fieldByName(QStringLiteral("BroiNeosig")).setOnGetText([](const DataField &f) {
        return f.isNull() ? QStringLiteral("0") : f.asString();
    });
    DataSetModel model(ds);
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
    EXPECT_EQ(model.data(model.index(1, 3)).toString(), QStringLiteral("№2"));
    EXPECT_EQ(model.data(model.index(1, 1), Qt::EditRole), QVariant(QStringLiteral("Иван")));
    EXPECT_FALSE(model.data(model.index(0, 2), Qt::EditRole).isValid());
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Etiket")).asString(), QStringLiteral("№1"));

    EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable); // autoincrement
    EXPECT_FALSE(model.flags(model.index(0, 3)) & Qt::ItemIsEditable); // calculated

    model.setColumns({QStringLiteral("ime"), QStringLiteral("BroiNeosig")});
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), QStringLiteral("Иван"));

    // A new row shows at once; the rows follow the dataset.
    ds.append();
    EXPECT_EQ(model.rowCount(), 3);
    ds.cancel();
    EXPECT_EQ(model.rowCount(), 2);
    exec(QStringLiteral("delete from dolmVedom where ID=1"));
    ds.refresh();
    EXPECT_EQ(model.rowCount(), 1);
}

TEST_F(DataSetModelTest, ReadOnlyDatasetGivesNoEditableCells)
{
    DataSet ds(m_db);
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
    EXPECT_TRUE(model.setData(model.index(1, 2), 12));
    EXPECT_EQ(ds.state(), TDataSetState::Browse);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select BroiNeosig from dolmVedom where ID=2")).toDouble(),
                     12);
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), QStringLiteral("12"));
    EXPECT_GT(changed, 0);
}

} // namespace
