#pragma once
// A scenario file: what the user typed and chose in the window, to open again later. It
// keeps the texts themselves, not numbers read from them, so a scenario reads back exactly
// as it was saved. A small text file, one "key = value" line each:
//
//   TORIX scenario 1
//   # a comment; blank lines are skipped too
//   A = 100
//   ...                       every input by its keyword (model/Parameters.h): its field's text
//   policy = ww               the policy of Run and Optimize (torix-cli's name)
//   rule = sm                 the lot-sizing rule of Run instance
//   pattern = 50.00 75.00     the N values of the pattern grid, blank-separated
//   requirements = 30 0 45    the T values of the instance grid
//   rng = stream              the uniforms of the demand draws (model/DemandSource.h)
//   demand = chain            the demand model
//   unmet = lost              demand the stock cannot meet (model/UnmetDemand.h)
//   service = fill-rate 0.98  what Optimize seeks: "cost", or a fill-rate target in (0, 1]
//
// The window names the last four only when they are not the defaults, so a scenario it saves
// with the default choices is what it was before they could be chosen (torix-cli's scenario
// command always names rng and demand).
//
// The first line names the format and its version. Keys may come in any order; a key left
// out keeps the window's default text (its table default; the window's generated grids;
// the first list items). Lines end with LF or CR LF. A line that is not "key = value", an
// unknown or repeated key, an unknown policy, a later version or a carriage return elsewhere
// in a line is refused with a message naming the line.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/Controls.h"
#include "app/ModelChoices.h"
#include "model/DemandSource.h"
#include "model/Parameters.h"

inline constexpr int kScenarioFileVersion = 1;

class ScenarioFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScenarioText {
    std::map<Input, std::string> fields;  // the inputs that have a text
    std::optional<int> policy;            // the Run/Optimize list's policy code
    std::optional<int> rule;              // the Run instance list's policy code
    std::optional<std::vector<std::string>> pattern, requirements;  // the grids' cells
    std::optional<UniformSource> uniforms;  // where the demand comes from
    std::optional<DemandModel> demandModel;
    std::optional<UnmetDemand> unmet;
    std::optional<Real> fillRateTarget;  // "service = fill-rate TARGET"; "service = cost" is none
};

// The choices a scenario names, the defaults for those it leaves out.
ModelChoices ChoicesOf(const ScenarioText& scenario);
// Names in the scenario the choices that are not the defaults (and only those).
void AddChoices(ScenarioText& scenario, const ModelChoices& choices);

// The file's text: the version line, then every key the scenario has, in the table's order.
std::string ScenarioFileText(const ScenarioText& scenario);

// `name` prefixes the messages ("NAME, line K: ...").
ScenarioText ParseScenarioFile(std::string_view text, const std::string& name);

// What the window shows: every input field, both lists' policies, the pattern grid's N
// values and the instance grid's T requirements (the choices are not controls: AddChoices).
ScenarioText CaptureScenario(const Controls& ui);
