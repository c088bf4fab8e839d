#pragma once

class DataSet;

// Disables the controls of a dataset for a scope: its change observers are not
// called until the scope ends, on every exit, exceptions included; then they are
// called once (unless an outer guard still holds them).
class ScopedDisableControls
{
public:
    explicit ScopedDisableControls(DataSet &dataSet);
    ~ScopedDisableControls();
    ScopedDisableControls(const ScopedDisableControls &) = delete;
    ScopedDisableControls &operator=(const ScopedDisableControls &) = delete;

private:
    DataSet &m_dataSet;
};
