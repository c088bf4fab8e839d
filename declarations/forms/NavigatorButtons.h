#pragma once

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include <QString>

class QBoxLayout;
class QToolButton;
class QWidget;

// One button of a record navigator: its key, its caption and its hint.
struct TNavButtonSpec {
    const char *Name;
    const char *Text;
    const char *Tip;
};

// Adds the navigator's tool buttons (object name "nav_" + key) to the row in order;
// a click runs OnClick with the button's key, its exceptions shown. Gives the
// buttons by key.
std::vector<std::pair<QString, QToolButton *>> AddNavigatorButtons(QWidget *Owner, QBoxLayout *Row,
                                                                   std::initializer_list<TNavButtonSpec> Buttons,
                                                                   int MinimumWidth,
                                                                   std::function<void(const QString &Key)> OnClick);
