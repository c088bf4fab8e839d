#pragma once

class TDolmOperator;

// The payroll engine of the data module's open folder, for the windows that reach
// the one engine of the program (DataMod()); EAssertionFailed when the data module
// holds another engine. The libraries below the windows are given their engine.
TDolmOperator &Operator();
