#pragma once

#include <functional>

#include <QString>

class QWidget;

// Opens the economic-activity classifier (the 2008 classification when use2008)
// with the code preset; on a choice, code and name take it and the result is true.
using TChooseNkidHook =
    std::function<bool(QWidget *parent, bool use2008, QString &code, QString &name)>;
