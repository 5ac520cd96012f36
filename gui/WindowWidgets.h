#pragma once
// Creates the main window's controls from the window's control table, each a direct child
// of the window at its listed place, named after its designer name.

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "gui/FieldEdit.h"
#include "gui/GridWidget.h"
#include "gui/RadioGroup.h"

struct WindowWidgets {
    template <class W>
    using ByName = std::map<std::string, W*, std::less<>>;

    ByName<QWidget> all;
    ByName<FieldEdit> fields;
    ByName<GridWidget> grids;
    ByName<RadioGroup> groups;
    ByName<QPushButton> buttons;
    QProgressBar* progress = nullptr;
    QLabel* status = nullptr;
};

WindowWidgets BuildWindowWidgets(QWidget* window);
