#pragma once

#include <cstdint>

class TMvkPrinter;

// Page margins in whole millimetres (0 to 255). Margins that belong to a renderer
// are raised to the least margins of its printer and make the renderer lay out its
// pages again on every effective change, unless the page setup is open (it changes
// several sides at once and lays out once at the end). Margins of report
// constraints belong to no renderer: they only keep the values.
class TMargins
{
public:
    enum class Side { Left, Right, Top, Bottom };

    explicit TMargins(TMvkPrinter *printer = nullptr) : m_printer(printer) {}

    int Left() const { return m_left; }
    int Right() const { return m_right; }
    int Top() const { return m_top; }
    int Bottom() const { return m_bottom; }
    int Value(Side side) const;

    // Each stores the value raised to the printer's least margin of that side and
    // gives whether it had to be raised.
    bool SetLeft(int mm) { return Set(Side::Left, mm); }
    bool SetRight(int mm) { return Set(Side::Right, mm); }
    bool SetTop(int mm) { return Set(Side::Top, mm); }
    bool SetBottom(int mm) { return Set(Side::Bottom, mm); }
    bool Set(Side side, int mm);

    // Set while the page-setup dialog is open: no re-layout on changes.
    bool PageSetupOpen() const { return m_pageSetupOpen; }
    void SetPageSetupOpen(bool open) { m_pageSetupOpen = open; }

    // Copies the four values (without raising or re-layout).
    void AssignValues(const TMargins &other);

private:
    std::uint8_t &field(Side side);

    TMvkPrinter *m_printer;
    std::uint8_t m_left = 0;
    std::uint8_t m_right = 0;
    std::uint8_t m_top = 0;
    std::uint8_t m_bottom = 0;
    bool m_pageSetupOpen = false;
};
