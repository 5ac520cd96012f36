#pragma once
// Arithmetic faults (division by zero, invalid operation, overflow) end the running
// command with an ArithmeticError whose message names the fault.
//
// Floating-point faults are detected through the FPU's sticky flags: a command clears
// them when it starts, and calls CheckFloatingPoint at each point after which a
// faulty value could become visible (a field, a file, a branch that depends on it).
// Underflow and inexact results pass silently.

#include <stdexcept>
#include <string>

enum class ArithmeticFault { DivisionByZero, InvalidOperation, Overflow };

class ArithmeticError : public std::runtime_error {
public:
    explicit ArithmeticError(ArithmeticFault fault);
    // The fault's text, then where it happened: "Floating point overflow" + " in the half-width of Total Cost".
    ArithmeticError(ArithmeticFault fault, const std::string& where);
    ArithmeticFault fault() const { return fault_; }

private:
    ArithmeticFault fault_;
};

// "Division by zero", "Invalid floating point operation", "Floating point overflow".
const char* ArithmeticFaultText(ArithmeticFault fault);

void ClearFloatingPointFaults();

// The fault flags of one command, or of one record of a file command: made when it
// starts (clearing what came before), checked at its checkpoints.
class FaultScope {
public:
    FaultScope() { ClearFloatingPointFaults(); }
    FaultScope(const FaultScope&) = delete;
    FaultScope& operator=(const FaultScope&) = delete;

    // Throws ArithmeticError if a fault was raised since the scope began; the arguments
    // are the values just computed, as for CheckFloatingPoint.
    void Check(long double a = 0, long double b = 0, long double c = 0) const;
};

// Throws ArithmeticError if a division by zero, invalid operation or overflow has
// happened since the last clear; of several, it names division by zero, then overflow,
// then invalid operation. The arguments are the values just computed: passing
// them forces their evaluation before the flags are read.
void CheckFloatingPoint(long double a = 0, long double b = 0, long double c = 0);

// Integer division and remainder that raise "Division by zero" on a zero divisor.
int CheckedIntDiv(int a, int b);
int CheckedIntMod(int a, int b);
