#pragma once
// The long-run figures of the (s,S) policy under independent gamma demand of one mean and
// deviation every period, by renewal theory: the yardstick of the engine's (s,S) runs with
// the exact gamma draws, worked from the rules of a period, not from the engine.
//
// A period: the inventory position (net stock plus what is on order) is looked at; below s,
// an order raises it to S; the order released L periods earlier arrives; the period's demand
// is met or backordered; costs are charged on the end-of-period net stock. So the net stock at
// the end of period t + L is Y - (D_t + ... + D_{t+L}), Y the position after ordering in t.
//
// Y starts each order cycle at S and falls by each period's demand while it stays at or above
// s: a cycle has 1 + M(S - s) periods on average, M the renewal function of the demand
// (M(x) = sum over n >= 1 of P(D_1 + ... + D_n <= x)), and Y has the stationary law
//   P(Y in dy) = (delta_S(dy) + m(S - y) dy) / (1 + M(S - s)),  s < y <= S,
// m = M' (Tijms, A First Course in Stochastic Models, the periodic-review (s,S) policy). With
// G the demand of L + 1 periods, gamma of shape (L + 1) k and scale theta:
//   P{X >= 0} = E P(G <= Y),  holding = h E (Y - G)+,  penalty = p E (G - Y)+,
//   order cost = A / (1 + M(S - s)),  mean order quantity = mu (1 + M(S - s)) (Wald).
// The gamma distribution functions come from MPFR's incomplete gamma function; the integral
// over Y by Simpson's rule on 2000 intervals.

struct SsTheory {
    double nonStockoutProbability, holdingCost, penaltyCost, orderCost, totalCost, meanOrderQuantity;
};

// Demand of mean `mean` > 0 and deviation `sd` > 0 a period; lead time L; levels s < S.
SsTheory SsRenewalTheory(double mean, double sd, int leadTime, double s, double S, double A, double h, double p);
