#pragma once
// The main window's controls: kind, role, designer name, position and size in client
// pixels, caption or default text, hint; and the grids' design-time sizes. Both the Qt
// window and the in-memory controls are built from these tables. Every role appears once,
// on a control of its kind (checked when this module compiles).

#include <span>
#include <string_view>

#include "app/ControlRoles.h"

enum class ControlKind { Panel, Label, Edit, Button, Grid, RadioGroup, ProgressBar, StatusText };

struct ControlSpec {
    ControlKind kind;
    ControlRole role;
    std::string_view designerName;  // the key tests and tools find the control by
    int left, top, width, height;
    std::string_view text;      // caption, or the default text of an edit field
    std::string_view hint;      // empty: none
    bool hintShown = true;      // some fields keep a hint that is never shown
    bool visible = true;
    std::string_view caption = {};  // for an edit field: the text of the label above it
};

inline constexpr int kClientWidth = 1002;
inline constexpr int kClientHeight = 606;
inline constexpr std::string_view kWindowCaption = "TORIX";

std::span<const ControlSpec> WindowControls();
const ControlSpec& ControlOf(ControlRole role);
const ControlSpec* FindControl(std::string_view designerName);

// A grid as designed; the commands resize it from N and T. The instance grid's rows leave
// room for its horizontal scroll bar below the five rows, and its columns stay wide enough
// for the widest figure it is meant to show.
struct GridDesign {
    int cols, rows, colWidth, rowHeight;
    std::string_view widestText;  // empty: columns as narrow as the commands set them
    int lastReadRow;              // the last row commands read
};
const GridDesign& DesignOf(Grid grid);

// Items of a policy list, and the policy code of a selected item (-1 when the index is
// out of the list).
std::span<const std::string_view> PolicyItems(PolicyList list);
int PolicyCodeOfItem(PolicyList list, int itemIndex);
