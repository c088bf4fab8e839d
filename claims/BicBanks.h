#pragma once

#include <vector>

#include <QString>

// The banks of the bank picker, in the order shown, with their BICs.
struct BicBank {
    QString name;
    QString bic;
};
const std::vector<BicBank> &BicBanks();
