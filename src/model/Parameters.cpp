#include "model/Parameters.h"

#include "model/NumberText.h"

Real DefaultReal(Input input)
{
    Real value = 0;
    ParseReal(ParameterOf(input).defaultText, value);
    return value;
}

int DefaultWhole(Input input)
{
    int value = 0;
    ParseInteger(ParameterOf(input).defaultText, value);
    return value;
}
