#pragma once
// The main window's controls: designer name, kind, position and size in client pixels,
// caption or default text, hint. Both the Qt window and the in-memory controls are
// built from this one table.

#include <span>
#include <string_view>

enum class ControlKind { Panel, Label, Edit, Button, Grid, RadioGroup, ProgressBar, StatusText };

struct ControlSpec {
    ControlKind kind;
    std::string_view name;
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
const ControlSpec* FindControl(std::string_view name);

// Items of the two policy lists.
std::span<const std::string_view> PolicyItems();          // RadioGroup1: Run and Optimize
std::span<const std::string_view> InstancePolicyItems();  // RadioGroup2: Run instance

// Policy code of a selected item (-1 when the index is out of the list).
int PolicyCodeOfItem(int itemIndex);
int InstancePolicyCodeOfItem(int itemIndex);
