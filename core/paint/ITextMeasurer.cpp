/*
 * Defines the interface's destructor out of line, which anchors its virtual table here.
 */
#include "ITextMeasurer.h"

ITextMeasurer::~ITextMeasurer() = default;
