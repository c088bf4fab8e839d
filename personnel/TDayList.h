#pragma once

#include <array>

// Up to five days of a month (1..31), in the order added: the start or end days of
// a person's working periods. A day is never held twice; a sixth day is not added.
struct TDayList
{
    static constexpr int Capacity = 5;

    int Count = 0;
    std::array<int, Capacity> Days{};

    bool contains(int Day) const;
    // Adds the day at the end; false when it is held already or the list is full.
    bool add(int Day);
    // Inserts the day at the position (0-based), moving later days one place on;
    // the last day drops out when the list is full.
    void insert(int Position, int Day);
    void sort();
    void clear() { *this = TDayList(); }
    // The day at the position, 0 past the count.
    int at(int Position) const;

    bool operator==(const TDayList &) const = default;
};
