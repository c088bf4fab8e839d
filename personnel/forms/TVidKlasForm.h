#pragma once

#include <QDialog>

class QButtonGroup;

// "Начин на смятане на клас": what the class percentage of a month is taken of, one
// of the three salary bases.
class TVidKlasForm : public QDialog
{
    Q_OBJECT
public:
    explicit TVidKlasForm(QWidget *parent = nullptr);

    // The base Current (1..3) preselected; the chosen base 1..3, 0 when cancelled.
    static int ChooseKlasCalcWay(int Current, QWidget *parent = nullptr);

    // The chosen base 1..3 (0 with none).
    int Chosen() const;
    void SetChosen(int Base);

    QButtonGroup *rg_Klas = nullptr;
};
