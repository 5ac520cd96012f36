// What the progress line says for each kind of command.
#include <gtest/gtest.h>

#include "app/ProgressText.h"

namespace {

TEST(ProgressText, SaysWhereTheCommandIsAndEstimatesTheTimeLeft)
{
    struct Case {
        const char* command;
        CommandProgress::Counts counts;
        double elapsed;
        const char* text;
        double fraction;
    };
    // The time left is elapsed x (1 - fraction) / fraction: 56 of 200 records is 0.28, and 60 s x
    // 0.72 / 0.28 is about 154 s, or 2 min 34 s. For optimize each of the two runs counts half, so
    // run 2 at its midpoint is 0.75. The record shown is the finished count plus one, held at the
    // total, and a fraction of -1 means that the total is unknown.
    const Case cases[] = {
        {"run", {1200000, 2000000, 1, 0, 0}, 0.5, "Run: period 1200000 of 2000000", 0.6},
        {"run", {1200000, 2000000, 1, 0, 0}, 3.0, "Run: period 1200000 of 2000000, about 2 s left", 0.6},
        {"run", {0, 0, 0, 0, 0}, 0.0, "Run: period 0", -1},
        {"optimize", {50000, 100000, 1, 0, 0}, 2.0, "Optimize: run 1 of 2, about 6 s left", 0.25},
        {"optimize", {50000, 100000, 2, 0, 0}, 2.0, "Optimize: run 2 of 2, about 1 s left", 0.75},
        {"batch", {0, 0, 7, 56, 200}, 60.0, "Run batch: record 57 of 200, about 2 min 34 s left", 0.28},
        {"batch", {0, 0, 7, 200, 200}, 60.0, "Run batch: record 200 of 200", 1},
        {"batch", {0, 0, 0, 3, 0}, 60.0, "Run batch: record 4", -1},
        {"instance", {}, 0.0, "Run instance", -1},
    };
    for (const Case& c : cases) {
        const ProgressView view = DescribeProgress(*CommandNamed(c.command), c.counts, c.elapsed);
        EXPECT_EQ(view.text, c.text);
        EXPECT_DOUBLE_EQ(view.fraction, c.fraction) << c.text;
    }
}

}  // namespace
