#include "ScopedDisableControls.h"

#include "DataSet.h"

ScopedDisableControls::ScopedDisableControls(DataSet &dataSet)
    : m_dataSet(dataSet)
{
    m_dataSet.disableControls();
}

ScopedDisableControls::~ScopedDisableControls()
{
    try {
        m_dataSet.enableControls();
    } catch (...) {
        // An observer failing while the scope unwinds must not end the program.
    }
}
