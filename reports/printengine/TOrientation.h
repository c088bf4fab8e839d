#pragma once

// Page orientation; in report constraints poNone leaves it free. The ordinal is
// what the ini file stores.
enum class TOrientation { poPortrait, poLandscape, poNone };
