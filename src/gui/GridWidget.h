#pragma once
// A string grid with a fixed first row and column, addressed by column and row with the
// fixed cells included (cell 0,0 is the top-left corner). The fixed row and column are the
// table's headers, so they stay in place when the data cells scroll and cannot be edited.
//
// Data cells are right-aligned and never narrower than a minimum width (a scroll bar
// appears instead). Tab leaves the grid for the next control; Ctrl+Tab moves between
// cells. A range of cells can be selected, as in a spreadsheet: Ctrl+C copies it as
// tab-separated lines of the cells' texts without the blanks that pad them (the context
// menu also copies it with the headings of its rows and columns); Ctrl+V pastes such a
// block from the current cell on, an open cell editor included, after offering to grow
// the grid when the block reaches beyond it; Delete and Backspace clear the selection.

#include <QString>
#include <QTableWidget>
#include <functional>

class GridWidget : public QTableWidget {
public:
    // Rows below `lastReadRow` hold results, which commands never read: only the cells
    // down to it are marked when their text is not a number.
    GridWidget(int cols, int rows, int defaultColWidth, int rowHeight, int lastReadRow, QWidget* parent);

    QString cellText(int col, int row) const;
    void setCellText(int col, int row, const QString& text);

    int gridRows() const { return rowCount() + 1; }
    void setGridRows(int rows);
    int gridCols() const { return columnCount() + 1; }
    void setGridCols(int cols);
    int gridColWidth(int col) const;
    void setGridColWidth(int col, int width);

    // Where a data cell is drawn, in viewport coordinates (empty for a fixed cell).
    QRect dataCellRect(int col, int row) const;

    bool isEditing() const { return state() == QAbstractItemView::EditingState; }
    // Ends a cell edit still open, keeping what was typed.
    void commitOpenEditor();

    // Data columns are never set narrower than this (0: no minimum).
    void setMinimumColWidth(int width) { minimumColWidth_ = width; }
    int minimumColWidth() const { return minimumColWidth_; }

    // The selected data cells as tab-separated lines, one per row of the selection's
    // bounding range, each cell's text without the blanks around it; what Ctrl+C puts on
    // the clipboard. With headings: the fixed row's and column's cells of that range too.
    enum class Headings { Without, With };
    QString selectedText(Headings headings = Headings::Without) const;
    // Writes a block of tab-separated lines into the data cells from the current cell
    // on (the top-left cell when none is current), dropping what lies outside the grid.
    // A block that reaches beyond the grid is first offered to the grow handler.
    void pasteText(const QString& text);
    // Empties the selected data cells.
    void clearSelectedCells();

    // Called with the rows and columns (fixed ones included) that a paste reaches, when
    // beyond the grid's; it may grow the grid before the paste fills it.
    void setGrowHandler(std::function<void(int rows, int cols)> grow) { grow_ = std::move(grow); }

    // A locked grid cannot be edited or pasted into.
    void setLocked(bool locked);

    // Called after the user changed cells: an edit committed, a paste.
    void setEditedHandler(std::function<void()> edited) { edited_ = std::move(edited); }
    // Greys the text of the rows from `firstRow` on (results out of date); 0: none.
    void setRowsOutOfDate(int firstRow);
    int rowsOutOfDate() const { return outOfDateFrom_; }

protected:
    void commitData(QWidget* editor) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillHeaderItems();
    // A cell editor's key: a paste of a block of cells is the grid's.
    bool editorKey(QWidget* editor, QKeyEvent* event);

    QString corner_;
    QWidget* cornerButton_ = nullptr;
    int minimumColWidth_ = 0;
    bool locked_ = false;
    EditTriggers unlockedTriggers_;
    std::function<void()> edited_;
    std::function<void(int, int)> grow_;
    int outOfDateFrom_ = 0;
};
