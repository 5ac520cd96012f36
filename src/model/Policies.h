#pragma once
// The policies: one row each, the one place that ties a policy code to its names. The
// window's two lists, torix-cli's --policy and the batch records' tags all read it. (The
// rule that plans for a code is lotsizing's RuleOf: the model knows no rules.)

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/ModelState.h"

struct Policy {
    std::uint8_t code;                  // PolicyCodes
    std::string_view name;              // torix-cli --policy
    std::string_view batchTag;          // tag of a batch record
    int listItem;                       // place in the Run/Optimize list
    std::string_view listLabel;
    int instanceListItem;               // place in the Run instance list
    std::string_view instanceListLabel;
};

inline constexpr std::array<Policy, kPolicyCount> kPolicies = {{
    {kPolicyWagnerWhitin, "ww", "W_W", 0, "Wagner-Whitin", 0, "Wagner-Whitin"},
    {kPolicySilverMeal, "sm", "S_M", 1, "Silver-Meal", 1, "Silver-Meal"},
    {kPolicySs, "ss", "s_S", 2, "(s,S)", 2, "(s,S)"},
    {kPolicyLeastUnitCost, "luc", "LUC", 3, "Least Unit Cost", 4, "Least Unit Cost"},
    {kPolicyPartPeriod, "ppb", "PPB", 4, "Part-Period Balancing", 5, "Part-Period Balancing"},
    {kPolicyEOQ, "eoq", "EOQ", 5, "(st,ST)", 3, "EOQ"},
}};

// A list's labels in the order the list shows them.
constexpr std::array<std::string_view, kPolicyCount> ListLabels(int Policy::*item, std::string_view Policy::*label)
{
    std::array<std::string_view, kPolicyCount> labels{};
    for (const Policy& p : kPolicies)
        labels[static_cast<std::size_t>(p.*item)] = p.*label;
    return labels;
}

// The command-line names in the table's order: "ww|sm|...".
std::string PolicyNameList();

// The row whose field equals the key, if any.
const Policy* PolicyOfCode(int code);
const Policy* PolicyNamed(std::string_view name);
const Policy* PolicyTagged(std::string_view batchTag);
const Policy* PolicyAtListItem(int item);
const Policy* PolicyAtInstanceListItem(int item);
