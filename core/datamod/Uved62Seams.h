#pragma once

#include <functional>

class DataSet;

// Opens a new additional-agreement notification (art. 62, para. 4 of the Labour Code)
// for the current row of the payroll sheet; on confirmation the notification is
// stored, the row's Uv62 points to it and the function returns true. The row is left
// for its owner to post.
using TNewUved62DopSpor = std::function<bool(DataSet &Sheet)>;

// Shows the list of art. 62 notifications for the payroll row Row (no flags); a
// notification chosen there is linked to the row (its Uv62) and the function
// returns true. The row is left for its owner to post or cancel.
using TShowUv62List = std::function<bool(DataSet &Row)>;
