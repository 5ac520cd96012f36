#pragma once
// Wagner-Whitin as the rule is written: backwards over the start period k0, every plan that
// orders in a period only what is needed up to some later period, completed by the best
// plan already found for the period after it; a candidate replaces the kept one only when
// strictly cheaper. The recursion, the plan's price and the order of every sum are those
// of the rule's text, so its plans, costs and faults are the ones the rule defines.

#include "model/ModelTypes.h"

namespace oracle {

class LiteralWagnerWhitin {
public:
    LiteralWagnerWhitin(int n, const PlanArray& requirements, Real A, Real h) : n_(n), A_(A), h_(h)
    {
        for (int i = 1; i <= n; ++i)
            R_[i] = requirements[i];
    }

    void Solve(PlanArray& orders, Real& orderCost, Real& holdingCost, Real& totalCost)
    {
        for (k0_ = n_; k0_ >= 1; --k0_) {
            found_ = false;
            for (int i = 1; i <= n_; ++i)
                X_[i] = 0;
            ExtendPlan(k0_, 0);
        }
        for (int i = 1; i <= n_; ++i)
            orders[i] = best_[1][i];
        k0_ = 1;
        Price(best_[1], orderCost, holdingCost);
        totalCost = orderCost + holdingCost;
    }

private:
    // The plan's order and holding costs from period k0 to n.
    void Price(const PlanArray& Y, Real& orderCost, Real& holdingCost) const
    {
        int orders = 0;
        for (int j = k0_; j <= n_; ++j)
            if (Y[j] > 0)
                ++orders;
        orderCost = A_ * orders;
        holdingCost = 0;
        Real stock = 0;
        for (int j = k0_; j <= n_; ++j) {
            stock = stock + Y[j] - R_[j];
            holdingCost = holdingCost + stock * h_;
        }
    }

    void ExtendPlan(int i, Real s)
    {
        if (i > n_ || (s == 0 && i != k0_)) {
            if (s == 0)
                for (int j = i; j <= n_; ++j)
                    X_[j] = best_[i][j];
            Real orderCost = 0, holdingCost = 0;
            Price(X_, orderCost, holdingCost);
            const Real c = orderCost + holdingCost;
            if (!found_ || c < bestCost_) {
                bestCost_ = c;
                best_[k0_] = X_;
                found_ = true;
            }
            return;
        }
        if (R_[i] <= s) {
            X_[i] = 0;
            ExtendPlan(i + 1, s - R_[i]);
            return;
        }
        Real quantity = -s;
        for (int j = i; j <= n_; ++j) {
            quantity = quantity + R_[j];
            X_[i] = quantity;
            for (int m = i + 1; m <= n_; ++m)
                X_[m] = 0;
            ExtendPlan(j + 1, 0);
        }
    }

    int n_;
    Real A_, h_;
    PlanArray R_{};
    OneBasedArray<PlanArray, kMaxHorizon + 1> best_{};  // row k: the best plan from period k
    PlanArray X_{};
    int k0_ = 0;
    bool found_ = false;
    Real bestCost_ = 0;
};

inline void WagnerWhitin(int n, const PlanArray& requirements, PlanArray& orders, Real A, Real h,
                         Real& orderCost, Real& holdingCost, Real& totalCost)
{
    LiteralWagnerWhitin(n, requirements, A, h).Solve(orders, orderCost, holdingCost, totalCost);
}

}  // namespace oracle
