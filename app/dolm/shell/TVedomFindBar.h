#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;

// The find bar of the payroll sheet grid (pan_Find): "ТЪРСЕНЕ:", the search edit
// edt_Find and the buttons "Търсене на още" and "Край на търсенето". It only
// reports what the user asks for; the grid searches. In the edit F3 and Down ask for
// the next match, Up for the previous one and Escape ends the search.
class TVedomFindBar : public QFrame
{
    Q_OBJECT
public:
    // The colour of the search edit: its normal colour, a match (yellow), none (red).
    enum class TMatch { None, Found, NotFound };

    explicit TVedomFindBar(QWidget *parent = nullptr);

    QLineEdit *Edit() const { return edt_Find; }
    QPushButton *NextButton() const { return btn_FindNext; }
    QPushButton *EndButton() const { return btn_EndFind; }

    // Empties the edit without reporting a change.
    void Clear();
    void SetMatch(TMatch match);
    TMatch Match() const { return m_match; }

signals:
    void textTyped(const QString &text);
    void findNext();
    void findPrior();
    void endFind();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *edt_Find;
    QPushButton *btn_FindNext;
    QPushButton *btn_EndFind;
    TMatch m_match = TMatch::None;
};
