// The one reader of inputs: the same text gives the same value at every door, and every refusal
// names the input as that door's user typed it.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "model/InputReader.h"

namespace {

// One refused text: the reader is chosen from the input's kind, and the message depends on both
// input and door.
struct Refused {
    Door door;
    Input input;
    const char* text;
    const char* message;  // the whole message
};

// The rows cover three refusals: no finite number, no whole number, and a whole number outside the
// input's range. 1e5000 is well formed but exceeds the extended range, so it counts as no number.
// 99999999999 does not fit 32 bits, yet it is still reported against 1..100 and not as a malformed
// whole number.
const Refused kRefused[] = {
    {Door::CommandLine, Input::PenaltyCost, "nan", "--p: \"nan\" is not a number"},
    {Door::CommandLine, Input::ForecastErrorSD, "inf", "--sigma: \"inf\" is not a number"},
    {Door::CommandLine, Input::ForecastErrorSD, "-Infinity", "--sigma: \"-Infinity\" is not a number"},
    {Door::CommandLine, Input::OrderCost, "1e5000", "--A: \"1e5000\" is not a number"},
    {Door::CommandLine, Input::SafetyStock, "134,67", "--safety-stock: \"134,67\" is not a number"},
    {Door::CommandLine, Input::Horizon, "2.5", "--T: \"2.5\" is not a whole number"},
    {Door::CommandLine, Input::PatternLength, "99999999999", "--N: 99999999999 is out of range 1..100"},
    {Door::CommandLine, Input::RunLength, "", "--run-length: \"\" is not a whole number"},
    {Door::Python, Input::OrderCost, "nan", "A: nan is not a number"},
    {Door::Python, Input::Spread, "-inf", "spread: -inf is not a number"},
    {Door::Python, Input::LeadTime, "-9223372036854775808", "L: -9223372036854775808 is out of range 0..149"},
    {Door::ScenarioFile, Input::ForecastErrorSD, "x", "sigma: \"x\" is not a number"},
    {Door::Window, Input::ForecastErrorSD, "nan", "\u03c3: \"nan\" is not a number"},
    {Door::Window, Input::RunLength, "1.0", "Run length: \"1.0\" is not a whole number"},
};

TEST(InputReader, RefusesWhatIsNoFiniteNumberNamingTheInputAsTheDoorDoes)
{
    for (const Refused& c : kRefused) {
        SCOPED_TRACE(c.text);
        // The parameter table decides between ReadWhole and ReadReal, so a row need not say which
        // reader it exercises.
        const Parameter& p = ParameterOf(c.input);
        try {
            if (p.kind == ValueKind::WholeNumber)
                ReadWhole(c.input, c.text, c.door);
            else
                ReadReal(c.input, c.text, c.door);
            // Reached only when the reader returns; without it an accepted text would pass the
            // test unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const InputError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
            // The error also carries the input itself, so a caller can find the field at fault
            // without parsing the message.
            EXPECT_EQ(e.input(), c.input);
        }
    }
}

TEST(InputReader, GivesEveryDoorTheSameBitsOfADecimalText)
{
    // 134.67 as a decimal text, not a double widened: the two differ in the last bits.
    const long double read = ReadReal(Input::SafetyStock, "134.67", Door::Python);
    EXPECT_EQ(read, 134.67L);
    // Guards against a reader that goes through double: the widened double keeps its coarser
    // rounding, while the L literal is rounded once, to long double.
    EXPECT_NE(read, static_cast<long double>(134.67));
    for (Door door : {Door::Window, Door::CommandLine, Door::ScenarioFile})
        EXPECT_EQ(ReadReal(Input::SafetyStock, " 134.67 ", door), read);
    // A leading plus sign is accepted, as are the blanks around the number in the loop above.
    EXPECT_EQ(ReadWhole(Input::Horizon, "+12", Door::CommandLine), 12);
    // Negative zero compares equal to 0, so this shows that the text is accepted but does not
    // check the sign.
    EXPECT_EQ(ReadNamedReal("pattern", "-0", Door::Python), 0);
}

TEST(InputReader, NamesAnInputByItsCaptionOptionOrKeyword)
{
    // One input has up to three spellings: a caption in the window, a dashed option on the command
    // line, and a keyword that Python and scenario files share here.
    EXPECT_EQ(InputName(Input::Spread, Door::Window), "S-s");
    EXPECT_EQ(InputName(Input::Spread, Door::CommandLine), "--S-s");
    EXPECT_EQ(InputName(Input::Spread, Door::Python), "spread");
    EXPECT_EQ(InputName(Input::Spread, Door::ScenarioFile), "spread");
    EXPECT_EQ(InputName(Input::RunLength, Door::CommandLine), "--run-length");
}

TEST(InputReader, NamedValuesOutsideTheTable)
{
    // The inner handler inspects the error and rethrows it, so EXPECT_THROW still sees an
    // InputError; if nothing is thrown, the outer macro reports it.
    EXPECT_THROW(
        {
            try {
                // 4294967296 is 2^32, one more than the largest unsigned 32-bit value. A named
                // value has no table range to quote, so the message gives the 32-bit limit
                // instead.
                ReadNamedWhole("replications", "4294967296", Door::Python);
            } catch (const InputError& e) {
                EXPECT_STREQ(e.what(), "replications: 4294967296 is not a whole number within 32 bits");
                // The name is free text and not a table entry, so the error's optional input stays
                // empty.
                EXPECT_FALSE(e.input());
                throw;
            }
        },
        InputError);
    // The 8 is followed by a letter o: a valid leading number is not enough, the whole text must
    // be one.
    EXPECT_THROW(ReadNamedReal("--pattern, value 2", "8o", Door::CommandLine), InputError);
}

// A given N and a count of pattern values, either of which may be absent, with the length expected
// from them.
struct LengthCase {
    std::optional<int> givenN;
    std::optional<std::size_t> values;
    std::optional<int> n;      // none: refused
};

TEST(InputReader, NFollowsThePatternAndMustAgreeWhenGiven)
{
    // With only one side present, that side is the length, so an empty pattern gives 0. With both
    // present they must be equal: 4 with 4 passes, 1 or 5 with 4 is refused. With neither, the
    // result is empty and nothing is thrown.
    const LengthCase cases[] = {
        {std::nullopt, 4, 4},  {4, 4, 4},       {1, 4, std::nullopt}, {5, 4, std::nullopt},
        {7, std::nullopt, 7},  {std::nullopt, std::nullopt, std::nullopt}, {std::nullopt, 0, 0},
    };
    for (const LengthCase& c : cases) {
        // Rows that return a result are compared here, including the one with neither value. The
        // rows that go on to the refusal check have both optionals set, which the dereferences
        // below rely on.
        if (c.n || !c.values) {
            EXPECT_EQ(PatternLengthOf(c.givenN, c.values, "pattern", "N"), c.n);
            continue;
        }
        try {
            PatternLengthOf(c.givenN, c.values, "--pattern", "--N");
            ADD_FAILURE() << "a pattern of " << *c.values << " values with N " << *c.givenN;
        } catch (const InputError& e) {
            const std::string start = "--pattern has " + std::to_string(*c.values) + " values but --N is " +
                                      std::to_string(*c.givenN) + ":";
            // rfind with position 0 matches only at the start, so the text after the colon is left
            // unchecked. For N 1 and four values the start is "--pattern has 4 values but --N is
            // 1:".
            EXPECT_EQ(std::string(e.what()).rfind(start, 0), 0u) << e.what();
        }
    }
}

// The economic order quantity's root is refused before it is taken exactly when 2 A D / h < 0;
// h = 0 is the division's to report.
TEST(InputReader, EconomicOrderQuantityRefusedWhereItsRootIsOfANegativeNumber)
{
    // Both zeros are included because a product such as -0.0 * 2 is negative zero, which is not
    // less than 0 and must be accepted.
    const long double values[] = {-3, -0.0L, 0, 2};
    for (long double a : values)
        for (long double d : values)
            for (long double h : values) {
                // Two negative factors cancel: a = -3, d = -3, h = 2 gives 9 and passes, while h =
                // -3 gives -6 and is refused. The test h != 0 is false for -0.0 as well, so
                // neither zero reaches the division.
                const bool negative = h != 0 && 2 * a * d / h < 0;
                SCOPED_TRACE(std::to_string(static_cast<double>(a)) + " " + std::to_string(static_cast<double>(d)) +
                             " " + std::to_string(static_cast<double>(h)));
                if (negative)
                    EXPECT_THROW(CheckEconomicOrderQuantity(a, d, h), RangeError);
                else
                    EXPECT_NO_THROW(CheckEconomicOrderQuantity(a, d, h));
            }
}

}  // namespace
