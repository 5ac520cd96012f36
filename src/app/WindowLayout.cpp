/*
 * Holds the main window's design as compile-time tables and answers lookups into them. A role
 * links the program's logic to a control: ControlOf goes from a role to its row, FindControl from
 * a designer name, and the grid and policy list functions from their own enum to a size, the
 * list's entries or a policy code. The static asserts tie fields, grids, policy lists and buttons
 * to one row of the right kind, which lets ControlOf treat a miss as a programming error. The
 * references, pointers and spans returned point into constant tables that live as long as the
 * program.
 */
#include "app/WindowLayout.h"

#include <stdexcept>

#include "app/InputFields.h"
#include "core/Figures.h"
#include "model/ModelState.h"
#include "model/Policies.h"

namespace {

using K = ControlKind;
using F = Field;
using B = Button;

// A long-run figure's result field is captioned by its name (core/Figures.h).
constexpr std::string_view FigureCaption(Figure figure)
{
    // A figure's label and its edit field both take their caption from this call, so the two
    // cannot drift apart. It has to stay usable at compile time, since kControls is constexpr.
    return NameOf(figure).caption;
}

// clang-format off
constexpr ControlSpec kControls[] = {
    // Cost structure
    {K::Panel, {}, "Panel1", 40, 8, 97, 202, "Cost structure", ""},
    {K::Label, {}, "StaticText1", 56, 29, 65, 17, CaptionOf(F::OrderCost), "Fixed order cost"},
    {K::Edit, F::OrderCost, "Edit1", 56, 53, 65, 21, DefaultOf(F::OrderCost), "", true, true, CaptionOf(F::OrderCost)},
    {K::Label, {}, "StaticText2", 56, 86, 65, 17, CaptionOf(F::HoldingCost), "Holding cost"},
    {K::Edit, F::HoldingCost, "Edit2", 56, 109, 65, 21, DefaultOf(F::HoldingCost), "", true, true, CaptionOf(F::HoldingCost)},
    {K::Label, {}, "StaticText3", 56, 146, 65, 17, CaptionOf(F::PenaltyCost), "Penalty cost"},
    {K::Edit, F::PenaltyCost, "Edit3", 56, 169, 65, 21, DefaultOf(F::PenaltyCost), "", true, true, CaptionOf(F::PenaltyCost)},
    // Demand process
    {K::Panel, {}, "Panel2", 144, 8, 305, 201, "Demand process", ""},
    {K::Label, {}, "StaticText7", 152, 38, 65, 17, "Demand", "Periodic known demand pattern, can be manually edited"},
    {K::Grid, Grid::Pattern, "StringGrid1", 152, 61, 129, 137, "", ""},
    {K::Label, {}, "StaticText4", 288, 29, 65, 17, CaptionOf(F::PatternLength), "Period of cyclic demand pattern"},
    {K::Edit, F::PatternLength, "Edit4", 287, 52, 65, 21, DefaultOf(F::PatternLength), "", true, true, CaptionOf(F::PatternLength)},
    {K::Label, {}, "StaticText5", 288, 85, 65, 17, CaptionOf(F::ForecastErrorSD), "Standard deviation of forecast error"},
    {K::Edit, F::ForecastErrorSD, "Edit5", 288, 108, 65, 21, DefaultOf(F::ForecastErrorSD), "Standard deviation of forecast error", false, true, CaptionOf(F::ForecastErrorSD)},
    {K::Label, {}, "StaticText25", 376, 29, 65, 17, CaptionOf(F::MeanLevel), "Mean demand if applicable"},
    {K::Edit, F::MeanLevel, "Edit24", 376, 52, 65, 21, DefaultOf(F::MeanLevel), "Mean demand if applicable", false, true, CaptionOf(F::MeanLevel)},
    {K::Label, {}, "StaticText26", 376, 85, 65, 17, CaptionOf(F::Amplitude), "Amplitude of automatically generated cyclic demand pattern as percentage of mean"},
    {K::Edit, F::Amplitude, "Edit25", 376, 108, 65, 21, DefaultOf(F::Amplitude), "Amplitude of automatically generated cyclic demand pattern as percentage of mean", false, true, CaptionOf(F::Amplitude)},
    {K::Label, {}, "StaticText22", 287, 153, 65, 18, "Signal stdev", "Standard deviation of cyclic demand pattern"},
    {K::Edit, F::SignalStdev, "Edit21", 287, 176, 65, 21, "", "", true, true, "Signal stdev"},
    {K::Label, {}, "StaticText23", 376, 153, 65, 18, "Signal/Noise", "Quotient of "},
    {K::Edit, F::SignalToNoise, "Edit22", 376, 176, 65, 21, "", "Quotient of standard deviation of cyclic demand pattern and standard deviation of forecast error", true, true, "Signal/Noise"},
    // Supply process
    {K::Panel, {}, "Panel3", 40, 218, 153, 134, "Supply process", ""},
    {K::Label, {}, "StaticText14", 48, 256, 65, 17, CaptionOf(F::LeadTime), "Lead time"},
    {K::Edit, F::LeadTime, "Edit13", 48, 279, 65, 21, DefaultOf(F::LeadTime), "", true, true, CaptionOf(F::LeadTime)},
    {K::Label, {}, "StaticText13", 119, 256, 65, 18, CaptionOf(F::Spread), "S-s: input or output"},
    {K::Edit, F::Spread, "Edit12", 119, 279, 65, 21, DefaultOf(F::Spread), "", true, true, CaptionOf(F::Spread)},
    {K::Button, B::Eoq, "Button3", 48, 306, 65, 33, "&EOQ", "Calculate EOQ"},
    {K::Label, {}, "StaticText29", 119, 306, 65, 18, "ST-st", "S-s: input or output"},
    {K::Edit, F::TimeSpread, "Edit28", 119, 329, 65, 21, "1.41", "", true, true, "ST-st"},
    // Control process
    {K::Panel, {}, "Panel4", 456, 8, 153, 292, "Control process", ""},
    {K::RadioGroup, PolicyList::LongRun, "RadioGroup1", 463, 31, 138, 166, "Policy", ""},
    {K::Label, {}, "StaticText8", 463, 201, 65, 19, CaptionOf(F::Horizon), "Planning horizon"},
    {K::Edit, F::Horizon, "Edit7", 463, 224, 65, 21, DefaultOf(F::Horizon), "", true, true, CaptionOf(F::Horizon)},
    {K::Label, {}, "StaticText16", 463, 251, 65, 18, FigureCaption(Figure::ReorderLevel), "Reorder level, output only"},
    {K::Edit, F::ReorderLevel, "Edit15", 463, 274, 65, 21, "", "", true, true, FigureCaption(Figure::ReorderLevel)},
    {K::Label, {}, "StaticText6", 534, 251, 65, 17, CaptionOf(F::SafetyStock), "Safety stock parameter: input or optimized"},
    {K::Edit, F::SafetyStock, "Edit6", 533, 274, 65, 21, DefaultOf(F::SafetyStock), "", true, true, CaptionOf(F::SafetyStock)},
    // Long-run instance performance
    {K::Panel, {}, "Panel5", 616, 8, 193, 289, "Long-run instance performance", ""},
    {K::Button, B::Run, "Button1", 615, 30, 97, 41, "&Run", "Calculate performance for given safety stock"},
    {K::Label, {}, "StaticText9", 615, 86, 65, 18, CaptionOf(F::RunLength), ""},
    {K::Edit, F::RunLength, "Edit8", 615, 109, 65, 21, DefaultOf(F::RunLength), "", true, true, CaptionOf(F::RunLength)},
    {K::Label, {}, "StaticText10", 615, 146, 65, 17, FigureCaption(Figure::NonStockoutProbability), "Non stockout probability"},
    {K::Edit, F::NonStockoutProbability, "Edit9", 615, 169, 65, 21, "", "", true, true, FigureCaption(Figure::NonStockoutProbability)},
    {K::Label, {}, "StaticText15", 615, 206, 65, 17, FigureCaption(Figure::MeanOrderQuantity), "Mean order quantity"},
    {K::Edit, F::MeanOrderQuantity, "Edit14", 615, 229, 65, 21, "", "", true, true, FigureCaption(Figure::MeanOrderQuantity)},
    {K::Label, {}, "StaticText11", 728, 31, 65, 17, FigureCaption(Figure::TotalCost), ""},
    {K::Edit, F::AverageTotalCost, "Edit10", 728, 54, 65, 21, "", "", true, true, FigureCaption(Figure::TotalCost)},
    {K::Label, {}, "StaticText12", 728, 87, 65, 17, FigureCaption(Figure::HoldingCost), ""},
    {K::Edit, F::AverageHoldingCost, "Edit11", 728, 110, 65, 21, "", "", true, true, FigureCaption(Figure::HoldingCost)},
    {K::Label, {}, "StaticText27", 728, 146, 65, 17, FigureCaption(Figure::PenaltyCost), ""},
    {K::Edit, F::AveragePenaltyCost, "Edit26", 728, 169, 65, 21, "", "", true, true, FigureCaption(Figure::PenaltyCost)},
    {K::Label, {}, "StaticText28", 728, 206, 65, 17, FigureCaption(Figure::OrderCost), ""},
    {K::Edit, F::AverageOrderCost, "Edit27", 728, 229, 65, 21, "", "", true, true, FigureCaption(Figure::OrderCost)},
    // Batch performance analysis
    {K::Panel, {}, "Panel6", 824, 8, 161, 289, "Batch performance analysis", ""},
    {K::Label, {}, "StaticText17", 863, 29, 97, 18, CaptionOf(F::InputFile), ""},
    {K::Edit, F::InputFile, "Edit16", 863, 52, 97, 21, DefaultOf(F::InputFile), "", true, true, CaptionOf(F::InputFile)},
    {K::Label, {}, "StaticText18", 863, 85, 97, 18, CaptionOf(F::OutputFile), ""},
    {K::Edit, F::OutputFile, "Edit17", 863, 108, 97, 21, DefaultOf(F::OutputFile), "", true, true, CaptionOf(F::OutputFile)},
    {K::Button, B::RunBatch, "Button9", 864, 135, 97, 36, "Run &batch", ""},
    // Outside the panels
    {K::Button, B::Optimize, "Button4", 744, 320, 97, 41, "&Optimize", "Determine cost-optimal safety stock"},
    {K::Button, B::Close, "Button2", 888, 320, 97, 41, "Close program", "Close TORIX"},
    {K::Grid, Grid::Instance, "StringGrid2", 48, 392, 737, 129, "", "Define deterministic ELSP problem"},
    {K::RadioGroup, PolicyList::Instance, "RadioGroup2", 791, 392, 139, 129, "Policy", ""},
    {K::Label, {}, "StaticText24", 48, 543, 65, 17, "EOQ Cost", ""},
    {K::Edit, F::EoqCost, "Edit23", 48, 566, 65, 21, "", "", true, true, "EOQ Cost"},
    {K::Label, {}, "StaticText19", 136, 543, 65, 17, "Total Cost", ""},
    {K::Edit, F::PlanTotalCost, "Edit18", 136, 566, 65, 21, "", "", true, true, "Total Cost"},
    {K::Label, {}, "StaticText20", 216, 543, 65, 17, "Holding Cost", ""},
    {K::Edit, F::PlanHoldingCost, "Edit19", 216, 566, 65, 21, "", "", true, true, "Holding Cost"},
    {K::Label, {}, "StaticText21", 295, 543, 74, 17, "Ordering cost", ""},
    {K::Edit, F::PlanOrderCost, "Edit20", 300, 566, 65, 21, "", "", true, true, "Ordering cost"},
    {K::Button, B::RunInstance, "Button6", 416, 554, 73, 33, "Run &instance", "Apply algorithm selected to ELSP "},
    {K::Button, B::RunFromInput, "Button5", 879, 527, 97, 41, "Run from input", "Not relevant", true, false},
    {K::Button, B::Transient, "Button7", 879, 559, 122, 39, "Transient optimization", "Not relevant", true, false},
    {K::Button, B::OptPartial, "Button8", 751, 556, 122, 41, "Opt from partial input", "Not relevant", true, false},
    // The workbench: file dialogs, charts, help, and a running command's progress, in
    // room the controls above leave free. Progress and Cancel show while a command runs.
    {K::Button, B::BrowseInput, "BrowseInput", 962, 52, 21, 21, "...", "Choose the input file"},
    {K::Button, B::BrowseOutput, "BrowseOutput", 962, 108, 21, 21, "...", "Choose the result file"},
    {K::Button, B::Charts, "ChartsButton", 616, 320, 97, 41, "&Charts", "Show the charts of the last commands (Alt+C)"},
    {K::Button, B::About, "AboutButton", 512, 320, 97, 41, "&About", "Version and licences"},
    {K::ProgressBar, {}, "Progress", 504, 527, 386, 24, "", "", true, false},
    {K::Button, B::Cancel, "CancelButton", 898, 525, 87, 28, "Cancel", "Stop the running command (Esc)", true, false},
    {K::StatusText, {}, "Status", 504, 556, 481, 40, "", ""},
};
// clang-format on

// In the order of Grid.
constexpr GridDesign kGridDesigns[kGridCount] = {{2, 2, 50, 24, "", kMaxPatternLength},
                                                 {11, 5, 64, 20, "100000.00", 1}};

constexpr auto kPolicyItems = ListLabels(&Policy::listItem, &Policy::listLabel);
// The instance list is built from its own pair of Policy members, so a policy's position and label
// may differ between the two lists. An item index therefore means something only together with the
// list it came from.
constexpr auto kInstancePolicyItems = ListLabels(&Policy::instanceListItem, &Policy::instanceListLabel);

// Each role of type Role is held by exactly one control, of kind `kind`.
template <class Role>
constexpr bool EachRoleOnce(int count, ControlKind kind)
{
    // Tries the indexes 0 to count - 1 in turn, so count has to cover the whole enum: a role with
    // a higher index would go unchecked.
    for (int i = 0; i < count; ++i) {
        // Ends as 0 for a role that no row holds, as 1 for a single row of the right kind, and as
        // 2 or more otherwise.
        int holders = 0;
        // get_if gives null for a row whose role is of another type, so field 0 and button 0 are
        // not mixed up. A holder of the wrong kind counts 2 and so fails even when alone: a Button
        // role put on a Label gives 2, and together with a proper button 3.
        for (const ControlSpec& c : kControls)
            if (const Role* role = std::get_if<Role>(&c.role); role && IndexOf(*role) == i)
                holders += c.kind == kind ? 1 : 2;
        if (holders != 1)
            return false;
    }
    return true;
}
static_assert(EachRoleOnce<Field>(kFieldCount, K::Edit));
// This looks at kControls alone. A new grid also needs its entry in kGridDesigns, where a missing
// element would become a design of zero sizes without any error.
static_assert(EachRoleOnce<Grid>(kGridCount, K::Grid));
static_assert(EachRoleOnce<PolicyList>(kPolicyListCount, K::RadioGroup));
// Covers the buttons that start no command as well, such as Close, About and the two browse
// buttons, and the rows with visible set to false: a hidden control still holds its role.
static_assert(EachRoleOnce<Button>(kButtonCount, K::Button));

}  // namespace

// Hands out the rows in table order, in which a panel comes before the controls placed over it.
// Positions are not offsets from the panel: Edit1 at left 56 lies inside Panel1, which starts at
// 40 and is 97 wide.
std::span<const ControlSpec> WindowControls()
{
    return kControls;
}

const ControlSpec& ControlOf(ControlRole role)
{
    // Two monostate values compare equal, so without this test an empty role would match the first
    // row that has none, Panel1, and return it as if it were the answer.
    if (!std::holds_alternative<std::monostate>(role))
        for (const ControlSpec& control : kControls)
            if (control.role == role)
                return control;
    // The asserts above give a row to the fields, grids, policy lists and buttons within their
    // counts, so the usual way to get here is a call with an empty role.
    throw std::logic_error("a control role without a control");
}

// Reaches controls that ControlOf cannot, such as Progress and Status, whose rows have no role.
// The comparison is exact, so "edit1" does not find Edit1. Nothing checks at compile time that
// names are unique; the first row with the name wins. A caller must test for null, as an unknown
// name does not throw.
const ControlSpec* FindControl(std::string_view designerName)
{
    for (const ControlSpec& control : kControls)
        if (control.designerName == designerName)
            return &control;
    return nullptr;
}

const GridDesign& DesignOf(Grid grid)
{
    // The index is not checked, so the argument must be a real enumerator of Grid. For Instance
    // the entry gives 11 columns of 64 pixels, 704 of the 737 its control is wide.
    return kGridDesigns[IndexOf(grid)];
}

std::span<const std::string_view> PolicyItems(PolicyList list)
{
    // Any value other than Instance gets the long-run list, so a third policy list would need a
    // branch here and in PolicyCodeOfItem.
    if (list == PolicyList::Instance)
        return kInstancePolicyItems;
    return kPolicyItems;
}

// Goes from the position in the list to the policy and from there to its code, so callers need not
// assume that position and code agree. The list passed must be the one the index was picked from.
int PolicyCodeOfItem(PolicyList list, int itemIndex)
{
    const Policy* p = list == PolicyList::Instance ? PolicyAtInstanceListItem(itemIndex) : PolicyAtListItem(itemIndex);
    return p ? p->code : -1;
}
