/*
 * Finds rows of kPolicies by the value of one field, through a linear scan that takes the field as
 * a member pointer. The result points into the constant table, so callers never free it.
 */
#include "model/Policies.h"

namespace {

template <typename Key>
const Policy* Find(Key Policy::*field, Key key)
{
    for (const Policy& p : kPolicies)
        if (p.*field == key)
            return &p;
    return nullptr;
}

}  // namespace

const Policy* PolicyOfCode(int code)
{
    // The range is tested before the narrowing: otherwise 256 would become 0 and could match a
    // row.
    return code >= 0 && code < kPolicyCount ? Find<std::uint8_t>(&Policy::code, static_cast<std::uint8_t>(code))
                                            : nullptr;
}

const Policy* PolicyNamed(std::string_view name)
{
    return Find(&Policy::name, name);
}

const Policy* PolicyTagged(std::string_view batchTag)
{
    return Find(&Policy::batchTag, batchTag);
}

const Policy* PolicyAtListItem(int item)
{
    return Find(&Policy::listItem, item);
}

const Policy* PolicyAtInstanceListItem(int item)
{
    return Find(&Policy::instanceListItem, item);
}

std::string PolicyNameList()
{
    std::string list;
    for (const Policy& p : kPolicies)
        list.append(list.empty() ? "" : "|").append(p.name);
    return list;
}
