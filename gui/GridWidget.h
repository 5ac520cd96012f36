#pragma once
// A string grid with a fixed first row and column, addressed by column and row with the
// fixed cells included (cell 0,0 is the top-left corner). The fixed row and column are the
// table's headers, so they stay in place when the data cells scroll and cannot be edited.

#include <QString>
#include <QTableWidget>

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillHeaderItems();

    QString corner_;
    QWidget* cornerButton_ = nullptr;
};
