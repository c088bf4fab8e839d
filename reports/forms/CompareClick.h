#pragma once

// The top panel's "Сравняване с миналия месец (тестова версия)": the comparison of the
// shown month with the previous one (TCompareSpr) on the data module's folder and
// firm, opened in the browser. True: the command ran.
bool CompareClick();
