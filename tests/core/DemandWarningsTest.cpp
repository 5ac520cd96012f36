// The notes on demand that the default sources draw otherwise than asked.
#include <gtest/gtest.h>

#include <functional>

#include "core/DemandWarnings.h"
#include "core/LongRun.h"

namespace {

// Checks which notes DemandWarnings gives for a scenario, and the exact wording DemandWarningTexts
// gives them. Each table row edits a fresh default scenario and lists the kinds expected, an empty
// list meaning no note. The scenarios are only inspected and never run, so run lengths of 100
// million periods cost nothing here.
struct NoteCase {
    const char* name;
    std::function<void(Scenario&)> change;  // from the window's defaults (sigma 50, pattern 100)
    std::vector<DemandNoteKind> kinds;
};

// The rows sit close on both sides of each limit. With a mean of 100, sigma 121.9 gives a ratio of
// 1.219, under 1.22, and 122.1 gives 1.221, over it. In {0, 400, 40} the default sigma 50 is
// divided by 40, giving 1.25 and a note, where 400 would give 0.125 and none. Without noise
// neither note appears, even one period past the stream's limit.
const NoteCase kNoteCases[] = {
    {"Defaults", [](Scenario&) {}, {}},
    {"ChainWithinTheLimit", [](Scenario& s) { s.forecastErrorSD = 121.9L; }, {}},
    {"ChainBeyondIt", [](Scenario& s) { s.forecastErrorSD = 122.1L; }, {DemandNoteKind::ChainMean}},
    {"NegativeSigmaAsItsMagnitude", [](Scenario& s) { s.forecastErrorSD = -123; }, {DemandNoteKind::ChainMean}},
    // The smallest value other than 0 counts: 0 is drawn as 0 exactly.
    {"SmallestPatternValue", [](Scenario& s) { s.pattern = {0, 400, 40}; }, {DemandNoteKind::ChainMean}},
    {"NegativePatternValue", [](Scenario& s) { s.pattern = {-40, 400}; }, {DemandNoteKind::ChainMean}},
    {"ExactGamma", [](Scenario& s) { s.forecastErrorSD = 400; s.demand.model = DemandModel::Gamma; }, {}},
    {"NoNoise", [](Scenario& s) { s.forecastErrorSD = 0; s.pattern = {1}; s.runLength = 67099547; }, {}},
    {"StreamWithinItsPeriod", [](Scenario& s) { s.runLength = 67099546; }, {}},
    {"StreamBeyondItsPeriod", [](Scenario& s) { s.runLength = 67099547; }, {DemandNoteKind::StreamPeriod}},
    {"Mrg32k3a", [](Scenario& s) { s.runLength = 67099547; s.demand.uniforms = UniformSource::Mrg32k3a; }, {}},
    {"Both",
     [](Scenario& s) {
         s.forecastErrorSD = 200;
         s.runLength = 100000000;
     },
     {DemandNoteKind::ChainMean, DemandNoteKind::StreamPeriod}},
};

class DemandNotes : public ::testing::TestWithParam<NoteCase> {};

TEST_P(DemandNotes, NameWhatIsDrawnOtherwise)
{
    Scenario s = DefaultScenario();
    GetParam().change(s);
    std::vector<DemandNoteKind> kinds;
    for (const DemandNote& note : DemandWarnings(s))
        kinds.push_back(note.kind);
    // Vector equality also checks order and duplicates: when both notes apply, ChainMean must come
    // before StreamPeriod.
    EXPECT_EQ(kinds, GetParam().kinds);
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(DemandWarnings, DemandNotes, ::testing::ValuesIn(kNoteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DemandWarnings, EachNoteIsOneLineNamingTheOptionThatAvoidsIt)
{
    Scenario s = DefaultScenario();
    // Sigma 200 over the default pattern of 100 is the 2.00 quoted in the first text.
    s.forecastErrorSD = 200;
    s.runLength = 100000000;
    const std::vector<std::string> texts = DemandWarningTexts(s);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Note: sigma / mean reaches 2.00 in the pattern; above 1.22 the default demand chain "
                        "draws a mean more than 1 % low (--demand gamma draws the gamma distribution exactly)");
    EXPECT_EQ(texts[1], "Note: a run of 100000000 periods repeats its demand after the default stream's period "
                        "of 67099546 draws (--rng mrg32k3a does not)");
}

}  // namespace
