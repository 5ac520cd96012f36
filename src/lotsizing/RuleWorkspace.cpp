/*
 * Creates and destroys the per-place memories here, where their types are complete, as unique_ptr
 * needs.
 */
#include "lotsizing/RuleWorkspace.h"

#include "lotsizing/LotMemory.h"
#include "lotsizing/WagnerWhitinWindow.h"

RuleWorkspace::RuleWorkspace() : places_(1) {}
RuleWorkspace::~RuleWorkspace() = default;

void RuleWorkspace::SetCycle(int length)
{
    // Without this, resize would keep the memories of places that remain.
    places_.clear();
    places_.resize(static_cast<std::size_t>(length));
    place_ = 0;
}

LotMemory& RuleWorkspace::MakeLots(Memory& m)
{
    m.lots = std::make_unique<LotMemory>();
    return *m.lots;
}

WagnerWhitinWindow& RuleWorkspace::MakeWagnerWhitin(Memory& m)
{
    m.wagnerWhitin = std::make_unique<WagnerWhitinWindow>();
    return *m.wagnerWhitin;
}
