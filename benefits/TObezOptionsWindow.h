#pragma once

// The options window that a benefit kind opens from the edit window's options
// button; the benefit windows map each value to its form.
enum class TObezOptionsWindow {
    Plain,      // TObezOptionsForm: the kind has no options (no button)
    PastMonths  // TBolnOptionsForm: the person's past months
};
