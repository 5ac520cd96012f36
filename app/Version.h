#pragma once
// The program's version, as the window's About box and both programs' --version show it.

#include <string_view>

inline constexpr std::string_view kTorixVersion = "1.1.0";
