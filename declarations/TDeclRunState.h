#pragma once

#include <QString>

// What the declarations keep for the run of the program: the records the last
// declaration-1 file held (regular and corrective), the records of the last
// declaration-6 file, and the full path of the last copy handed over. The program
// owns one and hands it to the commands; the cover-letter papers read and reset the
// counters.
struct TDeclRunState {
    int Dekl1Regular = 0;
    int Dekl1Corrective = 0;
    int Dekl6Records = 0;
    QString LastCopyPath;
};
