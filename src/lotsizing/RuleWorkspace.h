#pragma once
// The working memory of the lot-sizing rules, owned by the caller: what a rule keeps from
// the window it planned last, so that a next window sharing its tail is planned faster.
// A plan never depends on it: a rule given a fresh workspace plans every window exactly as
// one given a workspace used before, by any rule. One workspace serves one thread at a
// time; the engine makes one for each run.

#include <memory>

struct LotMemory;
struct WagnerWhitinWindow;

class RuleWorkspace {
public:
    RuleWorkspace();
    ~RuleWorkspace();
    RuleWorkspace(const RuleWorkspace&) = delete;
    RuleWorkspace& operator=(const RuleWorkspace&) = delete;

    // Each part is made on its first use.
    LotMemory& Lots() { return lots_ ? *lots_ : MakeLots(); }  // the heuristics' (LotMemory.h)
    WagnerWhitinWindow& WagnerWhitin()  // Wagner-Whitin's plans (WagnerWhitinWindow.h)
    {
        return wagnerWhitin_ ? *wagnerWhitin_ : MakeWagnerWhitin();
    }

private:
    LotMemory& MakeLots();
    WagnerWhitinWindow& MakeWagnerWhitin();

    std::unique_ptr<LotMemory> lots_;
    std::unique_ptr<WagnerWhitinWindow> wagnerWhitin_;
};
