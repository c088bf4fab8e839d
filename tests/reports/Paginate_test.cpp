#include <gtest/gtest.h>

#include "TMvkPrinter.h"

namespace {

struct PaginateCase {
    const char *name;
    int lines;
    std::vector<int> marks;
    int rows;
    std::vector<TOtDo> pages;
};

class Paginate : public testing::TestWithParam<PaginateCase> {};

// Both tables become text, so TOtDo needs no equality operator and a failed check prints the two
// tables in full.
std::string describe(const std::vector<TOtDo> &pages)
{
    std::string text;
    for (const TOtDo &p : pages)
        text += "(" + std::to_string(p.Ot) + "," + std::to_string(p.Do) + ")";
    return text;
}

} // namespace

TEST_P(Paginate, BuildsThePageTable)
{
    const PaginateCase &c = GetParam();
    EXPECT_EQ(describe(TMvkPrinter::PaginateLines(c.lines, c.marks, c.rows)), describe(c.pages));
}

INSTANTIATE_TEST_SUITE_P(Table, Paginate,
    testing::Values(
        PaginateCase{"no_marks", 100, {}, 45, {{0, 45}, {45, 90}, {90, 100}}},
        PaginateCase{"mark_inside_a_page", 100, {10}, 45, {{0, 9}, {10, 55}, {55, 100}}},
        PaginateCase{"mark_on_the_last_line_of_a_page", 100, {45}, 45, {{0, 44}, {45, 90}, {90, 100}}},
        PaginateCase{"mark_on_the_first_line_of_the_file", 100, {1}, 45, {{1, 46}, {46, 91}, {91, 100}}},
        PaginateCase{"mark_on_the_first_line_of_a_page", 100, {46}, 45, {{0, 45}, {46, 91}, {91, 100}}},
        PaginateCase{"consecutive_marks", 100, {10, 11}, 45, {{0, 9}, {11, 56}, {56, 100}}},
        PaginateCase{"mark_right_after_a_page_end_mark", 100, {45, 46}, 45, {{0, 44}, {46, 91}, {91, 100}}},
        PaginateCase{"two_marks_on_one_page", 100, {10, 20}, 45, {{0, 9}, {10, 19}, {20, 65}, {65, 100}}},
        PaginateCase{"mark_on_the_last_line_of_the_file", 100, {100}, 45, {{0, 45}, {45, 90}, {90, 99}}},
        PaginateCase{"mark_alone_on_the_last_page", 3, {3}, 2, {{0, 2}}},
        PaginateCase{"mark_keeps_later_pages_full", 10, {2}, 3, {{0, 1}, {2, 5}, {5, 8}, {8, 10}}},
        PaginateCase{"one_row_per_page_ignores_marks", 3, {2}, 1, {{0, 1}, {1, 2}, {2, 3}}},
        PaginateCase{"rows_below_one_count_as_one", 2, {}, 0, {{0, 1}, {1, 2}}},
        PaginateCase{"empty_file", 0, {}, 45, {}}),
    [](const auto &info) { return std::string(info.param.name); });
