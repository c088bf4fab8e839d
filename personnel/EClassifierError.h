#pragma once

#include "EQdException.h"

// A classifier file or a classifier's source data that cannot be read.
class EClassifierError : public EQdException
{
public:
    explicit EClassifierError(const QString &message);
};
