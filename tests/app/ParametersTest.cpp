// The table of the commands' inputs: what it holds must be usable by every reader of it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/InputFields.h"
#include "model/NumberText.h"
#include "tests/support/ControlRoleText.h"

namespace {

// Both ends belong to the range, so a default may sit exactly on a limit.
bool Within(const ValueRange& range, Real value)
{
    return range.low <= value && value <= range.high;
}

TEST(Parameters, EachDefaultIsAValueOfItsKindWithinItsRanges)
{
    for (const Parameter& p : kParameters) {
        // Names the parameter in every failure below, which the assertions themselves do not do.
        SCOPED_TRACE(std::string(p.caption));
        Real value = 0;
        int whole = 0;
        switch (p.kind) {
        case ValueKind::Real:
            ASSERT_TRUE(ParseReal(std::string(p.defaultText), value));
            // A default that cannot be read ends the whole test, because the range checks would
            // otherwise judge a leftover zero.
            break;
        case ValueKind::WholeNumber:
            ASSERT_TRUE(ParseInteger(std::string(p.defaultText), whole));
            // Widened so that whole numbers pass through the same range checks as reals.
            value = whole;
            break;
        case ValueKind::FileName:
            EXPECT_FALSE(p.defaultText.empty());
            // A file name has no numeric value, so the range checks are skipped.
            continue;
        }
        EXPECT_TRUE(Within(p.bounds, value)) << p.defaultText;
        EXPECT_TRUE(Within(p.meaningful, value)) << p.defaultText;
        EXPECT_TRUE(Within(p.bounds, p.meaningful.low) && Within(p.bounds, p.meaningful.high))
            << "a meaningful value the command refuses";
    }
}

// insert(...).second is false for a value already in the set, which is how a duplicate shows. The
// sets are separate, so a caption may equal a keyword.
TEST(Parameters, NamesAreUniqueAndOptionsLookLikeOptions)
{
    std::set<std::string_view> captions, options, keywords;
    std::set<Field> fields;
    for (const Parameter& p : kParameters) {
        EXPECT_TRUE(fields.insert(FieldOf(p.input)).second) << FieldOf(p.input);
        EXPECT_TRUE(captions.insert(p.caption).second) << p.caption;
        EXPECT_TRUE(keywords.insert(p.keyword).second) << p.keyword;
        // An option text is missing exactly when the parameter has no option use; either one
        // without the other fails.
        EXPECT_EQ(p.option.empty(), p.use == OptionUse::None) << p.caption;
        if (!p.option.empty()) {
            EXPECT_TRUE(options.insert(p.option).second) << p.option;
            EXPECT_EQ(p.option.substr(0, 2), "--") << p.option;
            EXPECT_FALSE(p.help.empty()) << p.option;
        }
    }
}

}  // namespace
