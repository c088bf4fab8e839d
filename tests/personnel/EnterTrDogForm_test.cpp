#include "TEnterTrDogForm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "DocValueList.h"
#include "HrDocsFixture.h"
#include "QStringPrinter.h"
#include "RecordingMessageSink.h"
#include "TQdDateEdit.h"
#include "TypeText.h"

namespace {

const QString EGN = QStringLiteral("7501011234");

class EnterTrDogFormTest : public HrDocsFixture
{
protected:
    // Opens the form, lets the test act on it and clicks "Създаване"; whether it was accepted.
    bool createWith(int uvedId, const std::function<void(TEnterTrDogForm &)> &act)
    {
        TEnterTrDogForm form(db(), EGN, uvedId, recordingServices());
        form.show();
        act(form);
        form.btn_Create->click();
        focused = form.focusWidget() ? form.focusWidget()->objectName() : QString();
        return form.result() == QDialog::Accepted;
    }

    QVariant stored(const char *field, int uvedId) const
    {
        return db().scalar(QStringLiteral("select %1 from dolmDog2 where Uv62_ID=?").arg(QLatin1String(field)),
                           {uvedId});
    }

    RecordingMessageSink sink;
    QString focused;
};

TEST_F(EnterTrDogFormTest, ShowsTheNotificationAndRefusesWithFocusBeforeStoringAnything)
{
    const int id = addNotification();
    const bool accepted = createWith(id, [](TEnterTrDogForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Трудов договор"));
        EXPECT_EQ(form.lbl_DogNomer->text(), QStringLiteral("12"));
        EXPECT_EQ(form.lbl_Ime->text(), QStringLiteral("Иван Петров Иванов"));
        EXPECT_EQ(form.cb_vid_rabotno_vreme->currentText(), QStringLiteral("пълно"));
        EXPECT_EQ(form.cb_rabotno_vreme_chasa->currentText(), QStringLiteral("8"));
        EXPECT_EQ(form.ed_god_plat_otp->text(), QStringLiteral("20"));
        EXPECT_EQ(form.ed_srok_pred_sluj->text(), QStringLiteral("1"));
    });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Задайте годишен процент за трудов стаж")});
    EXPECT_EQ(focused, QStringLiteral("ed_staz_procent"));
    EXPECT_EQ(rowCount(QStringLiteral("dolmDog2")), 0);
    EXPECT_TRUE(shown.empty());
}

TEST_F(EnterTrDogFormTest, StoresTheDetailsAndTheDocumentAndRegeneratesOnlyAfterAChange)
{
    const int id = addNotification();
    auto fill = [](TEnterTrDogForm &form) {
        TypeText(form.ed_staz_procent, QStringLiteral("0.6"));
        TypeText(form.ed_staz_god, QStringLiteral("3"));
        form.ed_na_rabota_ot->setDate(QDate(2009, 2, 4));
    };
    ASSERT_TRUE(createWith(id, fill));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].templateName, QStringLiteral("RTF_TR_DOG"));
    EXPECT_EQ(shown[0].docIdIn, 0);
    EXPECT_EQ(shown[0].info.Filename, QStringLiteral("trDog12"));
    EXPECT_EQ(shown[0].values.Value(QStringLiteral("sluj_staz_god")), QStringLiteral("3"));
    EXPECT_EQ(shown[0].values.Value(QStringLiteral("firma")), QStringLiteral("Фирма ООД"));
    EXPECT_EQ(stored("doc_id", id).toInt(), 42);
    EXPECT_DOUBLE_EQ(stored("sluj_staz_procent", id).toDouble(), 0.6);
    EXPECT_EQ(stored("sluj_na_rabota_ot", id).toString(), QStringLiteral("2009-02-04"));

    ASSERT_TRUE(createWith(id, [](TEnterTrDogForm &form) { EXPECT_EQ(form.ed_staz_god->text(), "3"); }));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FALSE(shown[1].regenerate);
    EXPECT_EQ(shown[1].docIdIn, 42);

    ASSERT_TRUE(createWith(id, [](TEnterTrDogForm &form) {
        form.ed_god_plat_otp->clear();
        TypeText(form.ed_god_plat_otp, QStringLiteral("25"));
    }));
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(shown[2].regenerate);
    EXPECT_EQ(shown[2].docIdIn, 42);
    EXPECT_EQ(stored("sluj_god_plat_otp", id).toInt(), 25);
    EXPECT_EQ(stored("doc_id", id).toInt(), 42);
    EXPECT_EQ(rowCount(QStringLiteral("dolmDog2")), 1);
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join('|').toStdString();
}

TEST_F(EnterTrDogFormTest, ContractNumberThatIsNoIntegerStopsBeforeStoring)
{
    const int id = addNotification({{QStringLiteral("DogNomer"), QStringLiteral("12А")}});
    EXPECT_FALSE(createWith(id, [](TEnterTrDogForm &form) {
        TypeText(form.ed_staz_procent, QStringLiteral("1"));
        form.ed_na_rabota_ot->setDate(QDate(2009, 2, 4));
    }));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Номерът на договора в уведомлението трябва да е цяло число. "
                                                       "Поправете го в уведомлението.")});
    EXPECT_EQ(rowCount(QStringLiteral("dolmDog2")), 0);
    EXPECT_TRUE(shown.empty());
}

} // namespace
