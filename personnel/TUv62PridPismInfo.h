#pragma once

// The numbers of records of a notification file by correction code, for its cover
// letter: regular (0), corrective (1) and deleting (2) records. Records of any other
// code are written but not counted.
struct TUv62PridPismInfo {
    int Redovni = 0;
    int Korekcii = 0;
    int Zalichav = 0;

    // Counts a record of the correction code.
    void Count(int KodKor)
    {
        if (KodKor == 0)
            ++Redovni;
        else if (KodKor == 1)
            ++Korekcii;
        else if (KodKor == 2)
            ++Zalichav;
    }

    bool operator==(const TUv62PridPismInfo &) const = default;
};
