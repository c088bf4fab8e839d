#pragma once

// The general helper library: every unit of the system includes this header.
#include "Currency.h"
#include "DayBits.h"
#include "EQdException.h"
#include "QdAmountWords.h"
#include "QdDates.h"
#include "QdFiles.h"
#include "QdMessages.h"
#include "QdNumbers.h"
#include "QdText.h"
#include "QdValues.h"
