#pragma once

#include <vector>

#include <QString>
#include <Qt>

class QFontMetrics;
struct DataSetColumn;
class TVedomSheet;

// One column of the payroll sheet grid: the field it shows (empty for the calculator
// column), the number title, the width in pixels (0: the grid's default width), the
// legend shown in the legend bar and how its cells look and are entered.
struct TVedomGridColumn {
    QString fieldName;
    QString title;
    int width = 0;
    QString legend;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool tick = false;       // a Boolean drawn as a tick, toggled by a click
    bool boldFont = false;   // the cells are drawn in bold
    bool ellipsis = false;   // the economic-activity chooser is offered in the editor
    bool negative = false;   // a number cell that takes negative values (a correction)
};

// The 43 columns of the grid, in their order; the calculator column (" *") follows
// the column of BolnDni.
const std::vector<TVedomGridColumn> &VedomGridColumns();
// The grid column of a field (-1 when the grid does not show it).
int VedomGridColumnOf(const QString &fieldName);
// The grid column of the calculator button: the one after BolnDni.
int VedomCalcColumn();

// The column descriptions of the grid model: number titles, alignment and the
// presentation of the sheet's fields: every real field shows and is entered with
// two decimals ("." as decimal point, no grouping), Klas_Proc shows a "%" after them,
// whole numbers show as they are, Vid and Otdel show and take the names of the
// category and the department through the sheet, which outlives the descriptions.
// A number text that is no value is refused naming the column by its legend.
std::vector<DataSetColumn> VedomColumnDescriptions(const TVedomSheet &sheet);

// The text a number cell shows in the given width: the whole text when it fits, else
// its left part with "…" (the ellipsis alone where nothing more fits), so that it
// never reads as another number.
QString VedomCellText(const QString &text, const QFontMetrics &metrics, int width);

// The texts of the sheet's numbers: a real with two decimals, the class percentage
// with "%", a whole number; an empty text for an empty value.
QString VedomNumberText(const QVariant &value, bool percent);
