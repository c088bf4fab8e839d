#pragma once

#include <functional>

#include <QDialog>

#include "IObezEditDialog.h"

class QCheckBox;
class QPushButton;
class QRadioButton;
class QWidget;
class TAutoFieldGen;

// "Обезщетение": the window in which a benefit record is edited. The record fills
// it through IObezEditDialog: the mode (automatic or manual computation), the
// continuation from last month, the kind's options button and the boxes generated
// into pan_Edit from the kind's arguments. "Добре" first runs the exit check of the
// box that has the focus and closes only when it passed.
class TObezEditForm : public QDialog, public IObezEditDialog
{
    Q_OBJECT
public:
    explicit TObezEditForm(QWidget *parent = nullptr);
    ~TObezEditForm() override;

    // ---- IObezEditDialog ----
    void SetNotAutoGen(bool Value) override;
    bool NotAutoGen() const override { return m_notAutoGen; }
    void SetUseLastMonth(bool Value) override;
    bool UseLastMonth() const override { return m_useLastMonth; }
    void SetUseLastMonthVisible(bool Visible) override;
    void SetAutoGenEnabled(bool Enabled) override;
    void SetOptionsFormClass(TObezOptionsWindow Window) override { m_optionsFormClass = Window; }
    void SetOptionsButton(bool Visible, const QString &Caption) override;
    void SetObez(IObez *Obez) override { m_obez = Obez; }
    void SetOnChange(std::function<void()> Handler) override { m_onChange = std::move(Handler); }
    void SetOnExit(std::function<bool(int Tag)> Handler) override;
    void SetCaption(const QString &Caption) override;
    void Generate(const std::vector<TAutoField> &Fields) override;
    bool HasFields() const override;
    QList<int> FieldTags() const override;
    QVariant GetValue(int Tag) const override;
    QString FieldText(int Tag) const override;
    void SetFieldText(int Tag, const QString &Text) override;
    void FocusField(int Tag) override;
    bool Execute() override;

    TAutoFieldGen &Gen() const { return *m_gen; }

    QRadioButton *rb1 = nullptr;
    QRadioButton *rb2 = nullptr;
    QCheckBox *cb_UseLastMonth = nullptr;
    QWidget *pan_Edit = nullptr;
    QPushButton *btn_Recalc = nullptr;
    QPushButton *btn_Spravka = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;

private:
    void rb1Click();
    void cb_UseLastMonthClick();
    void btn_RecalcClick();
    void BitBtn1Click();
    void btn_SpravkaClick();
    void changed();

    TAutoFieldGen *m_gen = nullptr;
    bool m_notAutoGen = false;
    bool m_useLastMonth = false;
    bool m_generated = false;
    TObezOptionsWindow m_optionsFormClass = TObezOptionsWindow::Plain;
    IObez *m_obez = nullptr;
    std::function<void()> m_onChange;
};
