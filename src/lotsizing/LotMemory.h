#pragma once
// The lots a heuristic chose from each start period of the window it planned last.
//
// For Silver-Meal, Least Unit Cost and Part-Period Balancing the lot chosen from period p
// depends only on the requirements from p on, A and h: the criterion reads the open
// periods alone. So a next window with the same n, A and h, whose requirements from p on
// are the same to the bit, chooses the same lot from p, and the lot is taken from here.
// Lots are kept only from windows where no arithmetic of the rule can fault
// (FaultFreeWindow.h): taking a lot skips its arithmetic, which elsewhere might have
// raised a fault. A tail shared with a fault-free window is fault-free itself.

#include <algorithm>

#include "lotsizing/HeuristicCriteria.h"
#include "lotsizing/SameBits.h"
#include "model/ModelTypes.h"

struct LotMemory {
    int policy = -1;  // the rule whose lots these are
    bool faultFree = false;  // of the last window; only such windows' lots are kept
    int n = 0;
    Real A = 0, h = 0;
    Real R[kMaxHorizon] = {};
    bool known[kMaxHorizon + 1] = {};
    int length[kMaxHorizon + 1] = {};
    Real quantity[kMaxHorizon + 1] = {};
    Real holding[kMaxHorizon + 1] = {};

    // Whether lots of the last window can serve a window of this rule, n, A and h at all.
    bool Comparable(int newPolicy, int newN, Real newA, Real newH) const
    {
        return faultFree && policy == newPolicy && n == newN && SameBits(A, newA) &&
               SameBits(h, newH);
    }

    // The start periods up to the one returned see a requirement that differs from the
    // last window's, which is `comparable`; beyond it the window is the last one's.
    int Changed(const Real* work, int newN, bool comparable) const
    {
        int last = newN;
        if (comparable)
            while (last >= 1 && SameBits(R[last - 1], work[last - 1]))
                --last;
        return last;
    }

    // Forgets the lots whose open periods differ in the new window (those from start
    // periods up to `last`); with `ignoresFirst`, a lot whose own first period alone
    // changed stays known: the criterion weighs that period's requirement in H(k) by 0,
    // so only C(k) sees it, and a finite requirement cannot change the choice. Lots carry
    // over only between comparable, fault-free windows (`carried`).
    void Adopt(int newPolicy, const Real* work, int newN, Real newA, Real newH, int last,
               bool carried, bool newFaultFree, bool ignoresFirst)
    {
        if (!carried)
            std::fill(known, known + kMaxHorizon + 1, false);
        const int forget = ignoresFirst ? last - 1 : last;
        for (int p = 1; p <= forget; ++p)
            known[p] = false;
        for (int p = 1; p <= last; ++p)
            R[p - 1] = work[p - 1];
        // A lot kept over a new first requirement (finite, so 0 times it is 0) needs its
        // quantity summed again.
        if (last > forget && known[last]) {
            Real sum = 0;
            for (int j = 0; j < length[last]; ++j)
                sum = sum + work[last - 1 + j];
            quantity[last] = sum;
        }
        policy = newPolicy;
        faultFree = newFaultFree;
        n = newN;
        A = newA;
        h = newH;
    }

    // The lot chosen afresh from period p, kept for later windows if this one is fault-free.
    void Remember(int p, const Candidate& lot, bool windowFaultFree)
    {
        known[p] = windowFaultFree;
        length[p] = lot.k;
        quantity[p] = lot.quantity;
        holding[p] = lot.holding;
    }

    Candidate Lot(int p) const { return {length[p], quantity[p], holding[p]}; }
};
