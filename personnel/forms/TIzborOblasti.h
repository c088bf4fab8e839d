#pragma once

#include <QDialog>
#include <QString>

class QListWidget;
class QPushButton;

// The region picker "Избор на област": the program's regions (RegionList) in their
// order; "Добре" or a double click on a region chooses it.
class TIzborOblasti : public QDialog
{
    Q_OBJECT
public:
    explicit TIzborOblasti(QWidget *parent = nullptr);

    // Shows the picker with Name selected when it is a region; true with the chosen
    // region in Name. Cancelled, or left with nothing selected: false and Name empty.
    static bool Choose(QWidget *parent, QString &Name);

    // The selected region; empty when none is.
    QString Selected() const;

    QListWidget *lst_Oblasti = nullptr;
    QPushButton *btn_OK = nullptr;
    QPushButton *btn_Cancel = nullptr;
};
