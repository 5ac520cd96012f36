/*
 * Supplies t factors from tables, with a series in 1/n where the single-interval table ends.
 * StudentTSimultaneous95 passes one comparison on to StudentT975, and both reject bad arguments
 * before indexing a table.
 */
#include "stats/StudentT.h"

#include <stdexcept>
#include <string>

#include "stats/StudentTTable.h"

Real StudentT975(int degrees)
{
    if (degrees < 1)
        throw std::invalid_argument("Student t needs at least 1 degree of freedom, not " +
                                    std::to_string(degrees));
    if (degrees <= kStudentTTableDegrees)
        return kStudentT975[degrees - 1];
    // t = z + g1/n + g2/n^2 + g3/n^3 + g4/n^4 with
    //   g1 = (z^3 + z)/4
    //   g2 = (5z^5 + 16z^3 + 3z)/96
    //   g3 = (3z^7 + 19z^5 + 17z^3 - 15z)/384
    //   g4 = (79z^9 + 776z^7 + 1482z^5 - 1920z^3 - 945z)/92160
    const Real z = 1.95996398454005423552L;
    const Real z2 = z * z;
    const Real g1 = (z2 + 1) * z / 4;
    const Real g2 = ((5 * z2 + 16) * z2 + 3) * z / 96;
    const Real g3 = (((3 * z2 + 19) * z2 + 17) * z2 - 15) * z / 384;
    const Real g4 = ((((79 * z2 + 776) * z2 + 1482) * z2 - 1920) * z2 - 945) * z / 92160;
    // At 101 degrees the g1 term adds about 0.0235 to z; the sum tends to z as degrees grow.
    const Real r = 1.0L / degrees;
    return z + r * (g1 + r * (g2 + r * (g3 + r * g4)));
}

Real StudentTSimultaneous95(int degrees, int comparisons)
{
    // Tested first, so a single comparison is not held to the table's limit on degrees.
    if (comparisons == 1)
        return StudentT975(degrees);
    if (comparisons < 1 || comparisons > kStudentTTableComparisons || degrees < 1 ||
        degrees > kStudentTTableDegrees)
        throw std::invalid_argument("No simultaneous Student t factor for " + std::to_string(comparisons) +
                                    " comparisons with " + std::to_string(degrees) + " degrees of freedom");
    // Rows start at two comparisons: 3 comparisons with 10 degrees read [1][9].
    return kStudentTBonferroni[comparisons - 2][degrees - 1];
}
