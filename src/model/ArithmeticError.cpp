/*
 * Turns the sticky floating-point flags into exceptions: a scope clears them, arithmetic then runs
 * unchecked, and a later check reads what has accumulated and throws for one fault. The flags
 * belong to the calling thread, so a check sees only faults raised on the thread that runs it.
 * Integer division does not report through these flags, so zero divisors are tested before the
 * operation.
 */
#include "model/ArithmeticError.h"

#include <cfenv>

const char* ArithmeticFaultText(ArithmeticFault fault)
{
    switch (fault) {
    case ArithmeticFault::DivisionByZero: return "Division by zero";
    case ArithmeticFault::InvalidOperation: return "Invalid floating point operation";
    case ArithmeticFault::Overflow: return "Floating point overflow";
    }
    return "Arithmetic error";
}

ArithmeticError::ArithmeticError(ArithmeticFault fault)
    : std::runtime_error(ArithmeticFaultText(fault)), fault_(fault)
{
}

ArithmeticError::ArithmeticError(ArithmeticFault fault, const std::string& where)
    : std::runtime_error(ArithmeticFaultText(fault) + where), fault_(fault)
{
}

void ClearFloatingPointFaults()
{
    std::feclearexcept(FE_ALL_EXCEPT);
}

void CheckFloatingPoint(long double, long double, long double)
{
    const int raised = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    if (raised == 0)
        return;
    // Cleared before throwing, so a handler that carries on does not meet the same fault again at
    // its next check; `raised` still holds what was found.
    std::feclearexcept(FE_ALL_EXCEPT);
    // An invalid operation is usually the consequence of the other two (inf - inf,
    // 0 * inf), so they are named first.
    if (raised & FE_DIVBYZERO)
        throw ArithmeticError(ArithmeticFault::DivisionByZero);
    if (raised & FE_OVERFLOW)
        throw ArithmeticError(ArithmeticFault::Overflow);
    throw ArithmeticError(ArithmeticFault::InvalidOperation);
}

int CheckedIntDiv(int a, int b)
{
    if (b == 0)
        throw ArithmeticError(ArithmeticFault::DivisionByZero);
    return a / b;
}

int CheckedIntMod(int a, int b)
{
    if (b == 0)
        throw ArithmeticError(ArithmeticFault::DivisionByZero);
    return a % b;
}

void FaultScope::Check(long double a, long double b, long double c) const
{
    CheckFloatingPoint(a, b, c);
}
