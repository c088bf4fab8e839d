#pragma once

// The code table of a text report file or of raw printer output. The ordinal is
// what the ini file stores.
enum class TCodePage { koi8, dos, wind };

// Where a text report is printed: through the printer driver, or as raw text to a
// matrix printer's port, queue or a file. The ordinal is what the ini file stores.
enum class TOutput { windprn, dosprn };
