/*
 * Merges the selected ranges by keeping the outermost edge on each side, starting from the first
 * range. Rows 1 to 2 and 4 to 5 give rows 1 to 5, row 3 included.
 */
#include "gui/SelectionBlock.h"

#include <algorithm>

std::optional<CellBlock> SelectionBlock(const QTableWidget& table)
{
    const QList<QTableWidgetSelectionRange> ranges = table.selectedRanges();
    if (ranges.isEmpty())
        return std::nullopt;
    CellBlock block{ranges[0].topRow(), ranges[0].bottomRow(), ranges[0].leftColumn(), ranges[0].rightColumn()};
    for (const QTableWidgetSelectionRange& r : ranges) {
        block.top = std::min(block.top, r.topRow());
        block.bottom = std::max(block.bottom, r.bottomRow());
        block.left = std::min(block.left, r.leftColumn());
        block.right = std::max(block.right, r.rightColumn());
    }
    return block;
}
