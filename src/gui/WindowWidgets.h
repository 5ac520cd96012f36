#pragma once
// Creates the main window's controls from the window's control table, each a direct child
// of the window at its listed place, its object name the designer name.

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <map>
#include <string>

#include "app/ControlRoles.h"
#include "gui/FieldEdit.h"
#include "gui/GridWidget.h"
#include "gui/RadioGroup.h"

struct WindowWidgets {
    std::map<std::string, QWidget*, std::less<>> all;  // by designer name
    std::array<FieldEdit*, kFieldCount> fields{};
    std::array<GridWidget*, kGridCount> grids{};
    std::array<RadioGroup*, kPolicyListCount> lists{};
    std::array<QPushButton*, kButtonCount> buttons{};
    QProgressBar* progress = nullptr;
    QLabel* status = nullptr;

    FieldEdit* of(Field f) const { return fields[IndexOf(f)]; }
    GridWidget* of(Grid g) const { return grids[IndexOf(g)]; }
    RadioGroup* of(PolicyList l) const { return lists[IndexOf(l)]; }
    QPushButton* of(Button b) const { return buttons[IndexOf(b)]; }
};

WindowWidgets BuildWindowWidgets(QWidget* window);
