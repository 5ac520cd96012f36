// The choices beside the fields as the window names them, and a fill-rate target's text.
#include <gtest/gtest.h>

#include "app/ModelChoices.h"
#include "model/Bounds.h"

namespace {

// The note lists only the parts that differ from a default-built ModelChoices, in the fixed order
// demand, rng, unmet, service, and is empty when nothing differs.
TEST(ModelChoices, TheNoteNamesWhatIsNotTheDefault)
{
    ModelChoices gamma;
    gamma.demand.model = DemandModel::Gamma;
    ModelChoices all;
    // The uniform source comes first in this initializer, although the note prints the demand
    // model before it.
    all.demand = {UniformSource::Mrg32k3a, DemandModel::Normal};
    all.unmet = UnmetDemand::Lost;
    all.fillRateTarget = 0.98L;
    ModelChoices target;
    // 1 is the highest target allowed and must print without decimals.
    target.fillRateTarget = 1;
    const std::pair<ModelChoices, const char*> cases[] = {
        {ModelChoices{}, ""},
        {gamma, "Model: demand gamma"},
        {target, "Model: service fill-rate 1"},
        {all, "Model: demand normal, rng mrg32k3a, unmet lost, service fill-rate 0.98"},
    };
    for (const auto& [choices, note] : cases)
        EXPECT_EQ(ChoicesNote(choices), note);
}

TEST(ModelChoices, ATargetReadsBackFromItsText)
{
    // The value with 18 decimals checks that the text keeps enough digits to give back exactly the
    // same Real, not merely a close one.
    for (const char* text : {"0.98", "1", "0.5", "0.123456789012345678", "1e-3"}) {
        const Real target = ReadFillRateTarget(text);
        EXPECT_EQ(ReadFillRateTarget(FillRateTargetText(target)), target) << text;
    }
    // Surrounding blanks and trailing zeros are dropped, and an exponent is written out, so equal
    // targets get equal texts.
    EXPECT_EQ(FillRateTargetText(ReadFillRateTarget(" 0.980 ")), "0.98");
    EXPECT_EQ(FillRateTargetText(ReadFillRateTarget("1e-3")), "0.001");
}

TEST(ModelChoices, ATargetThatIsNoShareIsRefused)
{
    // Unreadable text and a number outside the range raise the same RangeError. "98%" fails as
    // text because nothing may follow the number, and 0 is excluded while 1 is allowed.
    const std::pair<const char*, const char*> cases[] = {
        {"", "Fill-rate target: \"\" is not a number"},
        {"98%", "Fill-rate target: \"98%\" is not a number"},
        {"0", "Fill-rate target = 0.000000 is out of range: the fill-rate target must lie above 0 and at most 1"},
        {"-0.5", "Fill-rate target = -0.500000 is out of range: the fill-rate target must lie above 0 and at most 1"},
        {"1.01", "Fill-rate target = 1.010000 is out of range: the fill-rate target must lie above 0 and at most 1"},
    };
    for (const auto& [text, message] : cases) {
        try {
            ReadFillRateTarget(text);
            ADD_FAILURE() << text;
        } catch (const RangeError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

}  // namespace
