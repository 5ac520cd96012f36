/*
 * Tries the two error types that carry a place, a refused text's first, and gives any other error
 * none.
 */
#include "app/ErrorPlace.h"

#include "app/FieldReading.h"
#include "app/InputFields.h"
#include "model/Bounds.h"

ErrorPlace PlaceOf(const std::exception& error)
{
    if (const auto* text = dynamic_cast<const FieldTextError*>(&error))
        return text->place();
    if (const auto* range = dynamic_cast<const RangeError*>(&error); range && range->input())
        return {FieldOf(*range->input())};
    return {};
}
