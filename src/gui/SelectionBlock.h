#pragma once
// The block of cells a table's selection spans: the smallest rectangle holding every selected
// range, which is what a copy of the selection gives.

#include <QTableWidget>

#include <optional>

struct CellBlock {
    int top = 0, bottom = 0, left = 0, right = 0;  // rows and columns, inclusive
};

// None when nothing is selected.
std::optional<CellBlock> SelectionBlock(const QTableWidget& table);
