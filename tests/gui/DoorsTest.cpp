// The window as one door among four: the scenarios that torix-cli, Python and scenario files are
// checked on (tests/python/test_doors.py), typed into the window as a user types them, give
// in its model the very bits torix-cli's --json gives.
#include <QAction>
#include <QProcess>

#include <cmath>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "WindowTestBase.h"
#include "app/InputFields.h"
#include "core/Figures.h"
#include "core/Results.h"
#include "model/ExtendedBits.h"
#include "model/NumberText.h"
#include "model/Parameters.h"
#include "model/Policies.h"

namespace {

// Types each case into the window, runs it, runs torix-cli with the same options, and requires
// every figure to agree to the last bit. A case lists only what differs from the defaults:
// TypeCase fills in the rest from the parameter table, while CliJson leaves it to the program, so
// the two sets of defaults are compared as well. One window serves all cases in turn, so TypeCase
// has to set every input and choice again. The figures are read from the model, because the shown
// texts are rounded.
struct DoorCase {
    const char* name;
    std::vector<std::string> options;  // torix-cli's, each but --pattern an input field or a choice
    std::vector<std::string> pattern;  // typed into the pattern grid, N following it
};

// clang-format off
const DoorCase kCases[] = {
    {"ww-defaults", {}, {}},
    {"sm-decimal-stock", {"--policy", "sm", "--safety-stock", "134.67"}, {}},
    {"ww-decimal-stock", {"--policy", "ww", "--safety-stock", "134.67", "--sigma", "30.1"}, {}},
    {"ss-cyclic", {"--policy", "ss", "--sigma", "30"}, {"60", "100", "140", "100"}},
    {"ss-decimal-spread", {"--policy", "ss", "--S-s", "87.81", "--safety-stock", "99.99"}, {}},
    {"luc-long-lead", {"--policy", "luc", "--L", "6", "--T", "12", "--A", "250.5"}, {}},
    {"ppb-pattern", {"--policy", "ppb", "--h", "0.7"}, {"50.25", "150.75"}},
    {"eoq-rule", {"--policy", "eoq", "--safety-stock", "30"}, {"80", "120", "150", "90"}},
    {"ww-generated-N4", {"--policy", "ww", "--N", "4", "--mu", "120.5", "--amplitude", "33.3"}, {}},
    {"sm-generated-N12", {"--policy", "sm", "--N", "12", "--T", "12", "--L", "2"}, {}},
    {"ww-lost", {"--policy", "ww", "--unmet", "lost", "--safety-stock", "50"}, {}},
    {"ss-lost", {"--policy", "ss", "--unmet", "lost", "--safety-stock", "20.5"}, {}},
    {"ww-gamma", {"--demand", "gamma", "--rng", "mrg32k3a", "--sigma", "80"}, {}},
    {"ss-gamma-cyclic", {"--policy", "ss", "--demand", "gamma", "--rng", "mrg32k3a"}, {"70", "130"}},
    {"sm-normal", {"--policy", "sm", "--demand", "normal", "--rng", "mrg32k3a", "--sigma", "20"}, {}},
    {"luc-mrg", {"--policy", "luc", "--rng", "mrg32k3a", "--p", "9.5"}, {}},
    {"ppb-negative-p", {"--policy", "ppb", "--p", "-1"}, {}},
    {"eoq-zero-sigma", {"--policy", "eoq", "--sigma", "0"}, {"100", "0", "200"}},
    {"ww-zero-demand-value", {"--policy", "ww"}, {"0", "180.5", "95"}},
    {"ss-long-horizon", {"--policy", "ss", "--T", "40", "--L", "9", "--sigma", "12.75"}, {}},
};
// clang-format on

constexpr const char* kRunLength = "2000";

// Stricter than ==, which takes 0 and -0 as equal. NaN is dealt with by the caller before it comes
// to this.
bool SameBits(long double a, long double b)
{
    const ExtendedBits x = BitsOf(a), y = BitsOf(b);
    return x.significand == y.significand && x.signAndExponent == y.signAndExponent;
}

class Doors : public WindowTest {
protected:
    // Every input at its default but those the case gives, the choices likewise.
    void TypeCase(const DoorCase& c)
    {
        std::map<std::string, std::string> given;
        // Options come as name and value pairs. Testing i + 1 against the size also holds for an
        // empty list, where size() - 1 would wrap around.
        for (std::size_t i = 0; i + 1 < c.options.size(); i += 2)
            given[c.options[i]] = c.options[i + 1];
        // The text to type for an input: the case's own if its option is given, otherwise the
        // default of the parameter table. With --sigma 30 in the case, the forecast error field
        // gets 30.
        const auto typed = [&](Input input) {
            const Parameter& p = ParameterOf(input);
            const auto it = given.find(std::string(p.option));
            return QString::fromStdString(it != given.end() ? it->second : std::string(p.defaultText));
        };
        // Defaults are typed too, since the previous case may have left another value in the
        // field. N and mu are held back because leaving them regenerates the pattern, which needs
        // the amplitude to be in place first.
        for (const Parameter& p : kParameters)
            if (p.kind != ValueKind::FileName && p.input != Input::PatternLength && p.input != Input::MeanLevel)
                typeAndLeave(FieldOf(p.input), typed(p.input));
        typeAndLeave(Field::RunLength, kRunLength);
        // The window regenerates its pattern when N or mu is left changed (not the amplitude):
        // a changed N, then the one wanted, regenerates it from all three, as at start.
        typeAndLeave(Field::MeanLevel, typed(Input::MeanLevel));
        // A typed pattern sets N by its length: four values make N = 4.
        const QString n = c.pattern.empty() ? typed(Input::PatternLength) : QString::number(c.pattern.size());
        // The detour has to differ from the N wanted, or leaving the field would change nothing: N
        // = 2 goes by way of 3, any other N by way of 2.
        typeAndLeave(Field::PatternLength, n == "2" ? "3" : "2");
        typeAndLeave(Field::PatternLength, n);
        // The cells are typed after N is settled, as a later regeneration would overwrite them.
        for (std::size_t i = 0; i < c.pattern.size(); ++i)
            typeIntoCell(Grid::Pattern, 1, static_cast<int>(i) + 1, QString::fromStdString(c.pattern[i]));
        leave();
        const auto policy = given.find("--policy");
        selectItem(PolicyList::LongRun, PolicyNamed(policy != given.end() ? policy->second : "ww")->listItem);
        // The actions are named by choice and value: --demand gamma triggers demand-gamma, and a
        // case without it triggers demand-chain. The default is triggered as well, to undo the
        // choice of an earlier case.
        for (const char* choice : {"rng", "demand", "unmet"}) {
            const auto chosen = given.find(std::string("--") + choice);
            const std::string name = std::string(choice) + "-" +
                                     (chosen != given.end() ? chosen->second
                                      : std::string(choice) == "rng"    ? "stream"
                                      : std::string(choice) == "demand" ? "chain"
                                                                        : "backorder");
            QAction* action = window_->menuAction(QString::fromStdString(name));
            ASSERT_NE(action, nullptr) << name;
            action->trigger();
        }
    }

    // Runs torix-cli on the case and returns its parsed JSON. The run length is passed explicitly
    // because the window is given the same one; it is not part of the case.
    nlohmann::json CliJson(const DoorCase& c) const
    {
        QStringList args{"run", "--quiet", "--json", "--run-length", kRunLength};
        for (const std::string& option : c.options)
            args << QString::fromStdString(option);
        if (!c.pattern.empty()) {
            // The pattern goes in as one argument with single blanks between the values, such as
            // 60 100 140 100, so the process receives it as a single word.
            std::string words;
            for (const std::string& w : c.pattern)
                words += (words.empty() ? "" : " ") + w;
            args << "--pattern" << QString::fromStdString(words);
        }
        QProcess p;
        p.start(QStringLiteral(TORIX_CLI), args);
        EXPECT_TRUE(p.waitForFinished(120000));
        // Error output is read only for the failure message; the JSON is taken from standard
        // output alone.
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return nlohmann::json::parse(p.readAllStandardOutput().toStdString());
    }
};

// All cases share one window, so a setting that leaks from one case into the next shows up as a
// difference from torix-cli, which starts anew each time.
TEST_F(Doors, TheWindowGivesTheBitsOfTorixCli)
{
    for (const DoorCase& c : kCases) {
        SCOPED_TRACE(c.name);
        TypeCase(c);
        click(Button::Run);
        ASSERT_TRUE(errors_.empty()) << errors_.front();
        const LongRunResult shown = LongRunResultOf(*model_);
        const nlohmann::json cli = CliJson(c);
        for (const FigureName& f : kFigures) {
            const nlohmann::json& figure = cli["figures"][std::string(f.code)];
            const std::optional<Real> value = ValueOf(shown, f.figure);
            // A null in the JSON stands for a figure the run does not have; the window's result
            // must then lack it too, not hold a zero.
            if (figure.is_null()) {
                EXPECT_FALSE(value) << f.code;
                continue;
            }
            ASSERT_TRUE(value) << f.code;
            const std::string exact = figure["exact"];
            // Tested by isnan, before the parsing, because the text nan says nothing about the
            // bits of the value.
            if (exact == "nan") {
                EXPECT_TRUE(std::isnan(*value)) << f.code;
                continue;
            }
            // The exact text is read back into a long double, the full width of the model's
            // figures; going through double would lose the low bits this test is about.
            long double expected = 0;
            ASSERT_TRUE(ParseReal(exact, expected)) << exact;
            EXPECT_TRUE(SameBits(*value, expected)) << f.code << ": " << exact;
        }
    }
}

}  // namespace
