#pragma once

#include <functional>

class TMetafilePageList;

// The drawing routine of an owner-drawn report: receives the printable width and
// height of a page in pixels at 96 dpi (margins already taken off) and appends
// every page of the report to the list.
using TPaintPageEvent = std::function<void(int width, int height, TMetafilePageList &pages)>;
