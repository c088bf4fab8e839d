#pragma once

#include <QImage>

// The pictures of the payroll sheet grid, drawn by the program on first use: the
// tick of a true Boolean cell (14 x 14, a dark green check mark on transparent) and
// the calculator of the sick-pay button (12 x 13, transparent around it).
const QImage &VedomTickPicture();
const QImage &VedomCalcPicture();
