#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

// "Изберете параграфи": every code starts in "Избрани параграфи:" (a leading "$"
// shown as a blank); four buttons move the current item or all items between the
// two lists. After "Добре", Chosen() gives the chosen codes in their order with
// their "$" back.
class TPlat_SelectParsForm : public QDialog
{
    Q_OBJECT
public:
    // Items: the codes as the lists show them (ParagraphListItems).
    explicit TPlat_SelectParsForm(const QStringList &Items, QWidget *parent = nullptr);
    ~TPlat_SelectParsForm() override;

    QStringList Chosen() const;

    QListWidget *AvailableList() const { return lst_Available; }
    QListWidget *ChosenList() const { return lst_Chosen; }
    // ">", ">>", "<", "<<".
    QPushButton *MoveButton(int index) const { return m_move[index]; }
    QPushButton *OkButton() const { return btn_OK; }

private:
    void move(QListWidget *from, QListWidget *to, bool all);

    QListWidget *lst_Available = nullptr;
    QListWidget *lst_Chosen = nullptr;
    QPushButton *m_move[4] = {};
    QPushButton *btn_OK = nullptr;
};
