/*
 * Shows a table whose headings are cells too: in grid coordinates row 0 and column 0 are the
 * headings and (0, 0) is the corner, while the Qt model underneath holds only the data and counts
 * from 0. Methods that take a column and row convert by subtracting one. Typing, pasting and
 * clearing end in the edited_ callback, and pasting may first ask grow_ for more room. Locking
 * stops those three for the user, but setCellText() still writes. The delegate paints the red
 * frames and the grey text from the grid's state, and the event filter serves both the corner
 * button and open cell editors.
 */
#include "gui/GridWidget.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <algorithm>

#include "gui/SelectionBlock.h"
#include "model/NumberText.h"

namespace {

// Fixed cells hold labels and period numbers; data cells hold numbers.
constexpr Qt::Alignment kCellAlignment = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kDataAlignment = Qt::AlignRight | Qt::AlignVCenter;

// Data cells down to the last row that commands read are read as numbers: one that does
// not read as a number (an empty one included) gets a red frame.
class CellDelegate : public QStyledItemDelegate {
public:
    // lastReadRow is a grid row: with 5, model rows 0 to 4 are checked.
    CellDelegate(int lastReadRow, GridWidget* grid)
        : QStyledItemDelegate(grid), lastReadRow_(lastReadRow), grid_(grid)
    {
    }

    // The grid sees the editor's keys first: a block pasted there is the grid's paste.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        editor->installEventFilter(grid_);
        return editor;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Zero means that nothing is out of date. With 3, grid rows 3 and below are grey, which
        // are model rows 2 and up.
        const int firstGrey = grid_->rowsOutOfDate();
        if (firstGrey > 0 && index.row() + 1 >= firstGrey)
            option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Disabled, QPalette::Text));
    }

public:
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        // The cell is painted first so that the frame lies on top of it.
        QStyledItemDelegate::paint(painter, option, index);
        long double value = 0;
        if (index.row() + 1 > lastReadRow_ ||
            ParseReal(index.data(Qt::DisplayRole).toString().toStdString(), value))
            return;
        // The same painter goes on to other cells, so the red pen must not stay set.
        painter->save();
        painter->setPen(QPen(Qt::red, 2));
        painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
        painter->restore();
    }

private:
    int lastReadRow_;
    GridWidget* grid_;
};

// Whether clipboard text holds more than one cell: a paste of it fills cells, even from an
// open cell editor; a single value pastes into the editor's text.
bool IsBlock(QString text)
{
    // One line end is dropped first, since a single copied cell often brings one: "12\r\n" counts
    // as a single value, "1\t2" as a block.
    if (text.endsWith('\n'))
        text.chop(1);
    if (text.endsWith('\r'))
        text.chop(1);
    return text.contains('\t') || text.contains('\n');
}

// The lines of a pasted block, each split into its cells.
QList<QStringList> BlockCells(const QString& text)
{
    QStringList lines = text.split('\n');
    // The end of the last line leaves an empty piece after it, which is no row: "1\t2\r\n3\n"
    // gives the rows (1, 2) and (3). An empty line in the middle stays, as a row of one empty
    // cell, and rows may differ in length.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QList<QStringList> block;
    for (QString line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        block.append(line.split('\t'));
    }
    return block;
}

QTableWidgetItem* NewItem(const QString& text = {}, Qt::Alignment alignment = kCellAlignment)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    return item;
}

}  // namespace

// cols and rows include the heading column and row, and defaultColWidth is also the width of the
// heading column.
GridWidget::GridWidget(int cols, int rows, int defaultColWidth, int rowHeight, int lastReadRow,
                       QWidget* parent)
    : QTableWidget(parent)
{
    setItemDelegate(new CellDelegate(lastReadRow, this));
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Kept so that setLocked(false) can bring back exactly these triggers.
    unlockedTriggers_ = editTriggers();
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // The part after the tab is only shown beside the menu text; the keys themselves are handled
    // in keyPressEvent().
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"Copy\tCtrl+C", [this] { QApplication::clipboard()->setText(selectedText()); }},
        {"Copy with headings", [this] { QApplication::clipboard()->setText(selectedText(Headings::With)); }},
        {"Paste\tCtrl+V", [this] { pasteText(QApplication::clipboard()->text()); }},
        {"Clear\tDelete", [this] { clearSelectedCells(); }},
    };
    for (const auto& [text, run] : actions)
        connect(addAction(QString::fromLatin1(text)), &QAction::triggered, this, run);
    // Tab moves the focus on out of the grid, as in the other controls.
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setWordWrap(false);

    // Narrow columns must stay possible: T = 150 gives columns of 3 pixels.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setMinimumSectionSize(0);
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setHighlightSections(false);
        header->setSectionsClickable(false);
        header->setDefaultAlignment(kCellAlignment);
    }
    horizontalHeader()->setDefaultSectionSize(defaultColWidth);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    horizontalHeader()->setFixedHeight(rowHeight);
    verticalHeader()->setFixedWidth(defaultColWidth);

    // The corner cell is the table's corner button, which draws no text of its own.
    if ((cornerButton_ = findChild<QAbstractButton*>()))
        cornerButton_->installEventFilter(this);

    // Comes after the default sizes are set, and creates the heading items that setCellText()
    // relies on.
    setGridCols(cols);
    setGridRows(rows);
}

// Fills only the gaps, so headings already set keep their text when the grid grows. setCellText()
// uses heading items without testing for null, so each change of size must end here.
void GridWidget::fillHeaderItems()
{
    for (int c = 0; c < columnCount(); ++c)
        if (!horizontalHeaderItem(c))
            setHorizontalHeaderItem(c, NewItem());
    for (int r = 0; r < rowCount(); ++r)
        if (!verticalHeaderItem(r))
            setVerticalHeaderItem(r, NewItem());
}

QString GridWidget::cellText(int col, int row) const
{
    if (col < 0 || row < 0 || col >= gridCols() || row >= gridRows())
        return {};
    if (col == 0 && row == 0)
        return corner_;
    // For example, column 3 of row 2 is the model's item (1, 2), and column 3 of row 0 is heading
    // 2.
    const QTableWidgetItem* item = row == 0 ? horizontalHeaderItem(col - 1)
                                   : col == 0 ? verticalHeaderItem(row - 1)
                                              : this->item(row - 1, col - 1);
    // A data cell has no item until something is written to it, and reads as empty.
    return item ? item->text() : QString();
}

void GridWidget::setCellText(int col, int row, const QString& text)
{
    if (col < 0 || row < 0 || col >= gridCols() || row >= gridRows())
        return;
    if (col == 0 && row == 0) {
        // The corner has no item: its text is kept here and drawn by eventFilter(), hence the
        // repaint.
        corner_ = text;
        if (cornerButton_)
            cornerButton_->update();
        return;
    }
    if (row == 0) {
        horizontalHeaderItem(col - 1)->setText(text);
    } else if (col == 0) {
        verticalHeaderItem(row - 1)->setText(text);
    } else if (QTableWidgetItem* item = this->item(row - 1, col - 1)) {
        item->setText(text);
    } else {
        setItem(row - 1, col - 1, NewItem(text, kDataAlignment));
    }
}

void GridWidget::setGridRows(int rows)
{
    // Five grid rows are four model rows. Zero or less is taken as one, which leaves just the
    // heading row.
    setRowCount(std::max(rows, 1) - 1);
    fillHeaderItems();
}

void GridWidget::setGridCols(int cols)
{
    setColumnCount(std::max(cols, 1) - 1);
    fillHeaderItems();
}

int GridWidget::gridColWidth(int col) const
{
    if (col == 0)
        return verticalHeader()->width();
    // A column past the last one reports the width a new column would get.
    return col < gridCols() ? columnWidth(col - 1) : horizontalHeader()->defaultSectionSize();
}

void GridWidget::setGridColWidth(int col, int width)
{
    if (col == 0)
        verticalHeader()->setFixedWidth(width);
    else if (col < gridCols())
        setColumnWidth(col - 1, std::max(width, minimumColWidth_));
}

QString GridWidget::selectedText(Headings headings) const
{
    const std::optional<CellBlock> block = SelectionBlock(*this);
    if (!block)
        return {};
    const auto [top, bottom, left, right] = *block;
    // In grid coordinates, where the headings are row 0 and column 0.
    const bool withHeadings = headings == Headings::With;
    QString text;
    auto addRow = [&](int row) {
        QStringList cells;
        if (withHeadings)
            cells << cellText(0, row).trimmed();
        // The block is in model coordinates, so each bound moves up by one: model columns 0 to 1
        // are grid columns 1 to 2.
        for (int col = left + 1; col <= right + 1; ++col)
            cells << cellText(col, row).trimmed();
        // Each row ends in a line feed, the last one too; BlockCells() drops that end, so a copied
        // block pastes back with the same number of rows.
        text += cells.join('\t') + '\n';
    };
    if (withHeadings)
        addRow(0);
    for (int row = top + 1; row <= bottom + 1; ++row)
        addRow(row);
    return text;
}

void GridWidget::pasteText(const QString& text)
{
    if (locked_)
        return;
    const QModelIndex current = currentIndex();
    // The block starts at the current cell, or at the first data cell when there is none.
    const int top = current.isValid() ? current.row() + 1 : 1;
    const int left = current.isValid() ? current.column() + 1 : 1;
    const QList<QStringList> block = BlockCells(text);
    qsizetype width = 0;
    for (const QStringList& cells : block)
        width = std::max(width, cells.size());
    // The size the grid needs, headings included: two lines pasted at row 3 fill rows 3 and 4,
    // which takes 5 rows.
    const int rows = top + int(block.size()), cols = left + int(width);
    if (grow_ && (rows > gridRows() || cols > gridCols()))
        grow_(rows, cols);
    // The size is read again after grow_, which need not have made all the room asked for; cells
    // that still fall outside are dropped. A short line leaves the cells to its right as they
    // were.
    for (int i = 0; i < block.size() && top + i < gridRows(); ++i)
        for (int j = 0; j < block[i].size() && left + j < gridCols(); ++j)
            setCellText(left + j, top + i, block[i][j].trimmed());
    // Called once for the whole paste, not for each cell, when the grid already holds the new
    // text.
    if (edited_)
        edited_();
}

void GridWidget::clearSelectedCells()
{
    if (locked_)
        return;
    // Selected ranges cover data cells only, so headings are never cleared.
    for (const QTableWidgetSelectionRange& r : selectedRanges())
        for (int row = r.topRow(); row <= r.bottomRow(); ++row)
            for (int col = r.leftColumn(); col <= r.rightColumn(); ++col)
                setCellText(col + 1, row + 1, {});
    if (edited_)
        edited_();
}

void GridWidget::commitData(QWidget* editor)
{
    // The base class writes the editor's text into the cell first, so edited_ sees the new value.
    QTableWidget::commitData(editor);
    if (edited_)
        edited_();
}

void GridWidget::setRowsOutOfDate(int firstRow)
{
    if (firstRow == outOfDateFrom_)
        return;
    outOfDateFrom_ = firstRow;
    // The delegate asks for the first grey row as it paints, so a repaint is enough and no item
    // changes.
    viewport()->update();
}

void GridWidget::setLocked(bool locked)
{
    // An open editor is committed before the lock, so that half-typed text is kept; this can call
    // edited_.
    if (locked)
        commitOpenEditor();
    locked_ = locked;
    setEditTriggers(locked ? NoEditTriggers : unlockedTriggers_);
}

void GridWidget::keyPressEvent(QKeyEvent* event)
{
    // Handled before the base class, which on its own copies just the current cell and can open an
    // editor on a key press.
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(selectedText());
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteText(QApplication::clipboard()->text());
        return;
    }
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        clearSelectedCells();
        return;
    }
    // Ctrl+Tab and Ctrl+Shift+Tab move between cells, since Tab leaves the grid.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
        (event->modifiers() & Qt::ControlModifier)) {
        // Shift+Tab usually arrives as a key of its own, Backtab, but Tab with the Shift modifier
        // counts as well.
        const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        const QModelIndex next = moveCursor(back ? MovePrevious : MoveNext, event->modifiers());
        if (next.isValid())
            setCurrentIndex(next);
        return;
    }
    QTableWidget::keyPressEvent(event);
}

// The rectangle is in viewport coordinates; a heading or a cell outside the grid gives an empty
// one.
QRect GridWidget::dataCellRect(int col, int row) const
{
    if (col < 1 || row < 1 || col >= gridCols() || row >= gridRows())
        return {};
    return visualRect(model()->index(row - 1, col - 1));
}

void GridWidget::commitOpenEditor()
{
    if (!isEditing())
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        // Committed first, because closing the editor alone would drop its text; NoHint keeps the
        // grid from moving on to another cell.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool GridWidget::editorKey(QWidget* editor, QKeyEvent* event)
{
    // False leaves the key to the editor, so a single value is inserted at its text cursor.
    if (!event->matches(QKeySequence::Paste) || !IsBlock(QApplication::clipboard()->text()))
        return false;
    // The shortcut is the editor's own unless taken here; then the key press follows.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    // The editor goes first and its unfinished text is discarded, since the block's first cell is
    // written to the cell it was open on.
    closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    pasteText(QApplication::clipboard()->text());
    return true;
}

bool GridWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Anything but the corner button is taken for a cell editor, and only the one open on the
    // current cell gets the paste handling.
    if (watched != cornerButton_) {
        auto* editor = qobject_cast<QWidget*>(watched);
        const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
        if (key && editor && indexWidget(currentIndex()) == editor &&
            editorKey(editor, static_cast<QKeyEvent*>(event)))
            return true;
        return QTableWidget::eventFilter(watched, event);
    }
    if (event->type() != QEvent::Paint)
        return QTableWidget::eventFilter(watched, event);
    QStyleOptionHeader option;
    option.initFrom(cornerButton_);
    // Drawn like the other fixed cells, although the button itself is disabled.
    option.state |= QStyle::State_Raised | QStyle::State_Enabled;
    option.palette = palette();
    option.rect = cornerButton_->rect();
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.text = corner_;
    option.textAlignment = kCellAlignment;
    QStylePainter painter(cornerButton_);
    painter.drawControl(QStyle::CE_Header, option);
    // The paint event stops here, or the button would draw itself over the text.
    return true;
}
