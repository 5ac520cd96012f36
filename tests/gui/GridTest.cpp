// The grids as a spreadsheet: a paste beyond the grid offers to grow N or T and then fills,
// whether or not a cell editor is open; Delete and Backspace clear the selection; copies
// hold the plain numbers, with the headings when asked.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "WindowTestBase.h"

namespace {

// Works the grids with real clicks, keys and the clipboard. Row 0 and column 0 hold headings, so
// data starts at 1 and a pattern of N periods has N + 1 rows. Offers to grow are collected in
// questions_ and answered with answer_.
class Grids : public WindowTest {
protected:
    // The click goes to the viewport, which is where a scrolling Qt widget gets its mouse events.
    // With Shift it extends the selection from the cell clicked before.
    void clickCell(Grid grid, int col, int row, Qt::KeyboardModifiers modifiers = {})
    {
        GridWidget* g = window_->grid(grid);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, modifiers, g->dataCellRect(col, row).center());
    }
    // Sends Ctrl+V to whatever has the focus, the grid or an open cell editor, so a cell must have
    // been clicked or typed into first.
    void paste(const QString& text)
    {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    }
    std::vector<std::string> column(Grid grid, int col, int rows) const
    {
        std::vector<std::string> cells;
        for (int row = 1; row <= rows; ++row)
            cells.push_back(cell(grid, col, row));
        return cells;
    }
    void useAction(Grid grid, const QString& text)
    {
        // An action's text may carry its shortcut after a tab, so the part before the tab is
        // compared. The first match is triggered and ends the search; reaching the end fails the
        // test.
        for (QAction* action : window_->grid(grid)->actions())
            if (action->text().split('\t')[0] == text)
                return action->trigger();
        FAIL() << "no action " << text.toStdString();
    }
};

TEST_F(Grids, APasteBeyondThePatternOffersToGrowNThenFillsKeepingTheValuesAbove)
{
    typeAndLeave(Field::PatternLength, "3");
    typeIntoCell(Grid::Pattern, 1, 1, "140");
    pressKey(Qt::Key_Return);
    const std::string second = cell(Grid::Pattern, 1, 2);
    clickCell(Grid::Pattern, 1, 2);
    // Four values from row 2 on reach row 5. The mixed line ends must not make extra rows or leave
    // a carriage return in a cell, nor may the last newline count as a fifth value.
    paste("10\n20\r\n30\n40\n");
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_EQ(questions_[0], "The pasted cells reach period 5, beyond N = 3. Set N to 5 and paste them?");
    EXPECT_EQ(text(Field::PatternLength), "5");
    EXPECT_EQ(window_->grid(Grid::Pattern)->gridRows(), 6);
    EXPECT_EQ(column(Grid::Pattern, 1, 5), (std::vector<std::string>{"140", "10", "20", "30", "40"}));
    EXPECT_EQ(cell(Grid::Pattern, 0, 5), heading(5));
    // The population deviation of 140, 10, 20, 30 and 40: the square root of 11080 / 5.
    EXPECT_EQ(text(Field::SignalStdev), "   47.07");

    leave();
    // One undo takes back the growth and the paste together: N is 3 and row 2 has its earlier
    // value, while the 140 typed before the paste stays.
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);  // the grow undone
    EXPECT_EQ(text(Field::PatternLength), "3");
    EXPECT_EQ(window_->grid(Grid::Pattern)->gridRows(), 4);
    EXPECT_EQ(cell(Grid::Pattern, 1, 1), "140");
    EXPECT_EQ(cell(Grid::Pattern, 1, 2), second);
    EXPECT_TRUE(errors_.empty());
}

// Four values from column 9 on reach period 12. Answered no, the paste fills periods 9 and 10 and
// drops the other two; answered yes, it sets T to 12 and fills all four.
TEST_F(Grids, APasteBeyondTheInstanceOffersToGrowTAndNoKeepsTheGridAsItIs)
{
    typeIntoCell(Grid::Instance, 1, 1, "77");
    pressKey(Qt::Key_Return);
    answer_ = false;
    clickCell(Grid::Instance, 9, 1);
    paste("1\t2\t3\t4\n");
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_EQ(questions_[0], "The pasted cells reach period 12, beyond T = 10. Set T to 12 and paste them?");
    EXPECT_EQ(text(Field::Horizon), "10");
    EXPECT_EQ(window_->grid(Grid::Instance)->gridCols(), 11);
    EXPECT_EQ(cell(Grid::Instance, 9, 1), "1");
    EXPECT_EQ(cell(Grid::Instance, 10, 1), "2");

    answer_ = true;
    // Pasted without another click, so the first paste must have left the focus and the starting
    // cell where they were.
    paste("1\t2\t3\t4\n");
    EXPECT_EQ(text(Field::Horizon), "12");
    EXPECT_EQ(window_->grid(Grid::Instance)->gridCols(), 13);
    EXPECT_EQ(cell(Grid::Instance, 1, 1), "77");
    for (int col = 9; col <= 12; ++col)
        EXPECT_EQ(cell(Grid::Instance, col, 1), std::to_string(col - 8)) << col;
    click(Button::RunInstance);
    EXPECT_TRUE(errors_.empty());
    EXPECT_FALSE(text(Field::PlanTotalCost).empty());
}

// N can be at most 100, so the offer names both the 120 periods reached and the 100 it can set.
// The last 20 values are dropped, and the 101 rows include the heading.
TEST_F(Grids, AGrowStopsAtTheLargestNAndFillsWhatFits)
{
    QString values;
    for (int i = 1; i <= 120; ++i)
        values += QString::number(i) + '\n';
    clickCell(Grid::Pattern, 1, 1);
    paste(values);
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_EQ(questions_[0], "The pasted cells reach period 120, beyond N = 1. Set N to 100 and paste them?");
    EXPECT_EQ(text(Field::PatternLength), "100");
    EXPECT_EQ(cell(Grid::Pattern, 1, 100), "100");
    EXPECT_EQ(window_->grid(Grid::Pattern)->gridRows(), 101);
}

TEST_F(Grids, APasteFromAnOpenCellEditorFillsTheBlockAndAValuePastesIntoTheText)
{
    typeAndLeave(Field::PatternLength, "2");
    typeIntoCell(Grid::Pattern, 1, 1, "5");
    ASSERT_TRUE(window_->grid(Grid::Pattern)->isEditing());
    // Several lines make a block: the editor closes, its "5" is given up and the block fills from
    // the cell being edited.
    paste("10\n20\n30\n");
    EXPECT_FALSE(window_->grid(Grid::Pattern)->isEditing());
    EXPECT_EQ(text(Field::PatternLength), "3");
    EXPECT_EQ(column(Grid::Pattern, 1, 3), (std::vector<std::string>{"10", "20", "30"}));

    typeIntoCell(Grid::Pattern, 1, 2, "5");
    // A single value is ordinary text to the open editor, so it lands behind the "5" and gives
    // "57", with no second question.
    paste("7");
    pressKey(Qt::Key_Return);
    EXPECT_EQ(cell(Grid::Pattern, 1, 2), "57");
    EXPECT_EQ(questions_.size(), 1u);
}

TEST_F(Grids, DeleteAndBackspaceClearTheSelectedCells)
{
    clickCell(Grid::Instance, 2, 1);
    clickCell(Grid::Instance, 4, 1, Qt::ShiftModifier);
    pressKey(Qt::Key_Delete);
    // Columns 1 and 5 are looked at as well, to show that clearing stops at the ends of the
    // selection.
    for (int col = 1; col <= 5; ++col)
        EXPECT_EQ(cell(Grid::Instance, col, 1), col >= 2 && col <= 4 ? "" : "100.00") << col;
    clickCell(Grid::Instance, 6, 1);
    pressKey(Qt::Key_Backspace);
    EXPECT_EQ(cell(Grid::Instance, 6, 1), "");
    EXPECT_FALSE(window_->grid(Grid::Instance)->isEditing());
    // A cleared cell is no number: the command that reads it says which.
    click(Button::RunInstance);
    ASSERT_EQ(errors_.size(), 1u);
    // Periods 2, 3, 4 and 6 are empty by now; the message names the first of them.
    EXPECT_EQ(errors_[0], "Requirements, period 2: \"\" is not a number");
}

// A copy takes the padding off, so " 50.00" becomes "50.00". Cells are parted by tabs and each row
// ends in a newline, the form the paste tests feed in.
TEST_F(Grids, CopiesHoldThePlainNumbersWithTheHeadingsWhenAsked)
{
    typeAndLeave(Field::PatternLength, "4");  // 150, 100, 50 and 100, padded to six places
    ASSERT_EQ(cell(Grid::Pattern, 1, 3), " 50.00");
    clickCell(Grid::Pattern, 1, 2);
    clickCell(Grid::Pattern, 1, 4, Qt::ShiftModifier);
    QTest::keyClick(window_->grid(Grid::Pattern), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "100.00\n50.00\n100.00\n");
    useAction(Grid::Pattern, "Copy with headings");
    EXPECT_EQ(QApplication::clipboard()->text(), "t\tat\n2\t100.00\n3\t50.00\n4\t100.00\n");

    clickCell(Grid::Instance, 1, 1);
    clickCell(Grid::Instance, 2, 2, Qt::ShiftModifier);
    useAction(Grid::Instance, "Copy with headings");
    // No plan has been made, so the order quantities are empty. Their cells still get their tabs,
    // which keeps the columns in line with the headings.
    EXPECT_EQ(QApplication::clipboard()->text(), "t\t1\t2\nRequirements\t150.00\t100.00\nOrder qty\t\t\n");
    // The context menu holds the same entries.
    EXPECT_EQ(window_->grid(Grid::Instance)->contextMenuPolicy(), Qt::ActionsContextMenu);
}

}  // namespace
