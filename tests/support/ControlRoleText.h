/*
 * Stream operators that turn a control role, or a variant holding one, into readable text.
 */
#pragma once
// Control roles in test messages, by their designer names ("Edit8").

#include <concepts>
#include <ostream>
#include <variant>

#include "app/WindowLayout.h"

// The constraint keeps this template from matching other streamed types.
template <class Role>
    requires std::same_as<Role, Field> || std::same_as<Role, Grid> || std::same_as<Role, PolicyList> ||
             std::same_as<Role, Button>
std::ostream& operator<<(std::ostream& out, Role role)
{
    return out << ControlOf(role).designerName;
}

inline std::ostream& operator<<(std::ostream& out, std::monostate)
{
    return out << "(no role)";
}

template <class... Roles>
std::ostream& operator<<(std::ostream& out, const std::variant<Roles...>& role)
{
    // Each alternative goes to its own operator above, std::monostate included.
    std::visit([&out](auto r) { out << r; }, role);
    return out;
}
