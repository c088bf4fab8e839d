/*
 * Retypes a database failure, keeping its message, native code and statement.
 */
#include "EDuplicateColumn.h"

EDuplicateColumn::EDuplicateColumn(const EDatabaseError &failure) : EDatabaseError(failure) {}
