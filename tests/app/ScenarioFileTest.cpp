// Scenario files: what the window holds, written and read back exactly; bad files refused
// naming the line.
#include <gtest/gtest.h>

#include "app/MainForm.h"
#include "app/MemoryControls.h"
#include "app/ScenarioFile.h"
#include "model/ModelState.h"

namespace {

ScenarioText Typed()
{
    ScenarioText s;
    s.fields = {{Input::OrderCost, "80"}, {Input::PatternLength, "3"}, {Input::ForecastErrorSD, "12.5"},
                {Input::OutputFile, "my results.xla"}};
    s.policy = kPolicySs;
    s.rule = kPolicyLeastUnitCost;
    s.pattern = std::vector<std::string>{"10.00", "20", "1e2"};
    s.requirements = std::vector<std::string>{};
    s.uniforms = UniformSource::Mrg32k3a;
    s.demandModel = DemandModel::Gamma;
    return s;
}

void ExpectSame(const ScenarioText& a, const ScenarioText& b)
{
    EXPECT_EQ(a.fields, b.fields);
    EXPECT_EQ(a.policy, b.policy);
    EXPECT_EQ(a.rule, b.rule);
    EXPECT_EQ(a.pattern, b.pattern);
    EXPECT_EQ(a.requirements, b.requirements);
    EXPECT_EQ(a.uniforms, b.uniforms);
    EXPECT_EQ(a.demandModel, b.demandModel);
    EXPECT_EQ(a.unmet, b.unmet);
    EXPECT_EQ(a.fillRateTarget, b.fillRateTarget);
}

TEST(ScenarioFile, ReadsBackWhatItWrote)
{
    const std::string text = ScenarioFileText(Typed());
    EXPECT_EQ(text, "TORIX scenario 1\nA = 80\nN = 3\nsigma = 12.5\noutput = my results.xla\npolicy = ss\n"
                    "rule = luc\npattern = 10.00 20 1e2\nrequirements = \nrng = mrg32k3a\ndemand = gamma\n");
    ExpectSame(ParseScenarioFile(text, "f"), Typed());
}

// A hand-written file: comments, blank lines, blanks around keys, CR LF line ends, any order.
TEST(ScenarioFile, ReadsAHandWrittenFile)
{
    const ScenarioText s =
        ParseScenarioFile("TORIX scenario 1\r\n# my study\r\n\r\n  policy=ww\r\nh =  2 \r\npattern = 5  6\r\n", "f");
    EXPECT_EQ(s.fields, (std::map<Input, std::string>{{Input::HoldingCost, "2"}}));
    EXPECT_EQ(s.policy, kPolicyWagnerWhitin);
    EXPECT_FALSE(s.rule);
    EXPECT_EQ(s.pattern, (std::vector<std::string>{"5", "6"}));
    EXPECT_FALSE(s.requirements);
}

TEST(ScenarioFile, RefusesABadFileNamingTheLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "f, line 1: the file is empty"},
        {"A = 1\n", "f, line 1: not a scenario file (it begins \"TORIX scenario 1\")"},
        {"TORIX scenario 2\n", "f, line 1: version \"2\" is not one this program reads (1)"},
        {"TORIX scenario 1\nA 100\n", "f, line 2: expected \"key = value\""},
        {"TORIX scenario 1\noutput =\t\r\t\n", "f, line 2: a carriage return inside the line (lines end with LF or CR LF)"},
        {"TORIX scenario 1\r\nA = 1\r\r\n", "f, line 2: a carriage return inside the line (lines end with LF or CR LF)"},
        {"TORIX scenario 1\n\nlead = 3\n", "f, line 3: \"lead\" is not a key of a scenario"},
        {"TORIX scenario 1\nA = 1\nA = 2\n", "f, line 3: \"A\" is given twice"},
        {"TORIX scenario 1\npolicy = xyz\n", "f, line 2: \"xyz\" is not one of ww|sm|ss|luc|ppb|eoq"},
        {"TORIX scenario 1\nrng = lcg\n", "f, line 2: \"lcg\" is not one of stream|mrg32k3a"},
        {"TORIX scenario 1\nunmet = gone\n", "f, line 2: \"gone\" is not one of backorder|lost"},
        {"TORIX scenario 1\nservice = speed\n", "f, line 2: \"speed\" is not one of cost|fill-rate"},
        {"TORIX scenario 1\nservice = fill-rate\n",
         "f, line 2: expected \"service = cost\" or \"service = fill-rate TARGET\""},
        {"TORIX scenario 1\nservice = cost 0.9\n",
         "f, line 2: expected \"service = cost\" or \"service = fill-rate TARGET\""},
        {"TORIX scenario 1\nservice = fill-rate high\n", "f, line 2: Fill-rate target: \"high\" is not a number"},
        {"TORIX scenario 1\nservice = fill-rate 1.5\n",
         "f, line 2: Fill-rate target = 1.500000 is out of range: the fill-rate target must lie above 0 and at most 1"},
    };
    for (const auto& [text, message] : cases) {
        try {
            ParseScenarioFile(text, "f");
            ADD_FAILURE() << text;
        } catch (const ScenarioFileError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

// The window as it opens: every input's default text, the first policies, the grids of N = 1
// and T = 10.
TEST(ScenarioFile, CapturesTheWindow)
{
    auto model = std::make_unique<ModelState>();
    MemoryControls ui;
    MainForm form(*model, ui);
    ui.SetText(Field::Horizon, "4");
    form.Initiate();
    const ScenarioText s = CaptureScenario(ui);
    for (const Parameter& p : kParameters)
        EXPECT_EQ(s.fields.at(p.input), p.input == Input::Horizon ? "4" : std::string(p.defaultText));
    EXPECT_EQ(s.policy, kPolicyWagnerWhitin);
    EXPECT_EQ(s.rule, kPolicyWagnerWhitin);
    EXPECT_EQ(s.pattern->size(), 1u);
    EXPECT_EQ(s.requirements->size(), 4u);
    ExpectSame(ParseScenarioFile(ScenarioFileText(s), "f"), s);
}

// The choices beside the fields: written only where they are not the defaults, so the file of
// a window with the defaults is the one it always was; read back as chosen; left out, the
// defaults.
TEST(ScenarioFile, CarriesTheChoicesThatAreNotTheDefaults)
{
    auto model = std::make_unique<ModelState>();
    MemoryControls ui;
    MainForm form(*model, ui);
    form.Initiate();
    const std::string before = ScenarioFileText(CaptureScenario(ui));  // as files were before the choices
    ScenarioText defaults = CaptureScenario(ui);
    AddChoices(defaults, ModelChoices{});
    EXPECT_EQ(ScenarioFileText(defaults), before);
    EXPECT_EQ(ChoicesOf(ParseScenarioFile(before, "f")), ModelChoices{});

    ModelChoices chosen;
    chosen.demand = {UniformSource::Mrg32k3a, DemandModel::Normal};
    chosen.unmet = UnmetDemand::Lost;
    chosen.fillRateTarget = 0.975L;
    ScenarioText s = CaptureScenario(ui);
    AddChoices(s, chosen);
    const std::string text = ScenarioFileText(s);
    EXPECT_EQ(text, before + "rng = mrg32k3a\ndemand = normal\nunmet = lost\nservice = fill-rate 0.975\n");
    EXPECT_EQ(ChoicesOf(ParseScenarioFile(text, "f")), chosen);

    // One choice alone names only its key; "service = cost" is the default.
    ModelChoices lost;
    lost.unmet = UnmetDemand::Lost;
    ScenarioText one = CaptureScenario(ui);
    AddChoices(one, lost);
    EXPECT_EQ(ScenarioFileText(one), before + "unmet = lost\n");
    EXPECT_EQ(ChoicesOf(ParseScenarioFile("TORIX scenario 1\nservice = cost\n", "f")), ModelChoices{});

    // Opened in the form: the choices it names, the defaults for the others.
    form.SetChoices(chosen);
    form.ShowScenario(ParseScenarioFile(ScenarioFileText(one), "f"));
    EXPECT_EQ(form.Choices(), lost);
}

}  // namespace
