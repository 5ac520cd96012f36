#include "lotsizing/RuleWorkspace.h"

#include "lotsizing/LotMemory.h"
#include "lotsizing/WagnerWhitinWindow.h"

RuleWorkspace::RuleWorkspace() = default;
RuleWorkspace::~RuleWorkspace() = default;

LotMemory& RuleWorkspace::MakeLots()
{
    lots_ = std::make_unique<LotMemory>();
    return *lots_;
}

WagnerWhitinWindow& RuleWorkspace::MakeWagnerWhitin()
{
    wagnerWhitin_ = std::make_unique<WagnerWhitinWindow>();
    return *wagnerWhitin_;
}
