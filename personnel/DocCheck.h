#pragma once

#include <QString>

// A refused input of a document dialog: the warning and the object name of the
// control that takes the focus (empty when the focus stays where it is).
struct TDocCheck {
    QString Message;
    QString Focus;

    bool operator==(const TDocCheck &) const = default;
};
