#pragma once

#include "EQdException.h"

// An input-output error while raw text is written to a printer port, queue or file.
class EInOutError : public EQdException
{
public:
    explicit EInOutError(int errorNumber);
    int ErrorNumber() const { return m_errorNumber; }

private:
    int m_errorNumber;
};
