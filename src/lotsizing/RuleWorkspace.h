#pragma once
// The working memory of the lot-sizing rules, owned by the caller: what a rule keeps from
// the window it planned last, so that a next window sharing its tail is planned faster.
// A plan never depends on it: a rule given a fresh workspace plans every window exactly as
// one given a workspace used before, by any rule. One workspace serves one thread at a
// time; the engine makes one for each run.
//
// Windows that recur with a cycle (a run's windows, whose forecasts repeat every pattern
// length) share most with the window one cycle back, not with the one just before. So the
// workspace keeps one memory per place in the cycle; the caller names the place before
// each window. Without a cycle there is one place, and every window follows the last one.

#include <memory>
#include <vector>

struct LotMemory;
struct WagnerWhitinWindow;

class RuleWorkspace {
public:
    RuleWorkspace();
    ~RuleWorkspace();
    RuleWorkspace(const RuleWorkspace&) = delete;
    RuleWorkspace& operator=(const RuleWorkspace&) = delete;

    // Windows recur every `length` calls (1..kMaxPatternLength); forgets what was kept.
    void SetCycle(int length);
    // The place in the cycle (0..length - 1) of the windows planned next.
    void SetPlace(int place) { place_ = place; }

    // Each part of a place is made on its first use.
    LotMemory& Lots()  // the heuristics' (LotMemory.h)
    {
        Memory& m = places_[place_];
        return m.lots ? *m.lots : MakeLots(m);
    }
    WagnerWhitinWindow& WagnerWhitin()  // Wagner-Whitin's plans (WagnerWhitinWindow.h)
    {
        Memory& m = places_[place_];
        return m.wagnerWhitin ? *m.wagnerWhitin : MakeWagnerWhitin(m);
    }

private:
    struct Memory {
        std::unique_ptr<LotMemory> lots;
        std::unique_ptr<WagnerWhitinWindow> wagnerWhitin;
    };
    static LotMemory& MakeLots(Memory& m);
    static WagnerWhitinWindow& MakeWagnerWhitin(Memory& m);

    std::vector<Memory> places_;
    int place_ = 0;
};
