/*
 * Shows a result file as a sortable table and lets the user copy or export it. showFile turns the
 * file's cells into ResultItems, which carry their own sort order. Copying and exporting read back
 * from the table rather than the file, so both follow the rows as currently sorted. The Copy
 * button and the copy key share selectedText, and askExport puts the file dialog and the error
 * message around exportCsv.
 */
#include "gui/ResultTableWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/SelectionBlock.h"
#include "model/NumberText.h"

namespace {

// Sorts numbers by value and before texts ("NA"), texts among themselves as text.
class ResultItem : public QTableWidgetItem {
public:
    explicit ResultItem(const std::string& text) : QTableWidgetItem(QString::fromStdString(text))
    {
        // Parsed once here, so a sort compares stored values; the cell keeps the text as read,
        // which is what copy and export give.
        number_ = ParseReal(text, value_);
        // As the cell can't be edited in the table, its text stays in step with the number parsed
        // from it.
        setFlags(flags() & ~Qt::ItemIsEditable);
        if (number_)
            setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    bool operator<(const QTableWidgetItem& other) const override
    {
        const auto* that = dynamic_cast<const ResultItem*>(&other);
        // Between a number and a text, only the number can be the smaller: "12" < "NA" holds, "NA"
        // < "12" doesn't. An item of another class ranks as a text here.
        if (!that || number_ != that->number_)
            return number_ && (!that || !that->number_);
        // By value 9 comes before 10; as texts "10" would come first.
        return number_ ? value_ < that->value_ : text() < other.text();
    }

private:
    bool number_ = false;
    long double value_ = 0;
};

}  // namespace

ResultTableWindow::ResultTableWindow(QWidget* parent) : QWidget(parent, Qt::Window), table_(new QTableWidget(this))
{
    setWindowTitle(QStringLiteral("TORIX results"));
    resize(900, 420);
    // A contiguous selection is a single block, so the bounding rectangle that selectedText copies
    // adds no unselected cells.
    table_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table_->setSortingEnabled(true);
    table_->setWordWrap(false);
    table_->installEventFilter(this);
    auto* copy = new QPushButton(QStringLiteral("&Copy"), this);
    auto* exportCsv = new QPushButton(QStringLiteral("&Export as CSV..."), this);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    copy->setObjectName(QStringLiteral("CopyCells"));
    exportCsv->setObjectName(QStringLiteral("ExportCsv"));
    connect(copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(selectedText()); });
    connect(exportCsv, &QPushButton::clicked, this, &ResultTableWindow::askExport);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy);
    buttons->addWidget(exportCsv);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addLayout(buttons);
}

bool ResultTableWindow::showFile(const QString& path)
{
    path_ = path;
    setWindowTitle(QStringLiteral("TORIX results \u2014 ") + QFileInfo(path).fileName());
    QFile file(path);
    const bool read = file.open(QIODevice::ReadOnly);
    // A file that can't be opened is parsed as empty text, so the same steps run and the previous
    // file's rows don't stay under the new title.
    const ResultTable result = ReadResultTable(read ? file.readAll().toStdString() : std::string());
    // With sorting on, filling a cell of the sort column could move its row at once, and the rest
    // of that row's cells would land in another row.
    table_->setSortingEnabled(false);
    table_->clear();
    table_->setColumnCount(int(result.columns.size()));
    table_->setRowCount(int(result.rows.size()));
    QStringList names;
    for (const std::string& name : result.columns)
        names << QString::fromStdString(name);
    table_->setHorizontalHeaderLabels(names);
    for (int row = 0; row < table_->rowCount(); ++row)
        for (int col = 0; col < int(result.rows[row].size()); ++col)
            table_->setItem(row, col, new ResultItem(result.rows[row][col]));
    table_->setSortingEnabled(true);
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table_->resizeColumnsToContents();
    return read;
}

QString ResultTableWindow::selectedText() const
{
    const std::optional<CellBlock> block = SelectionBlock(*table_);
    if (!block)
        return {};
    const auto [top, bottom, left, right] = *block;
    QStringList lines;
    QStringList names;
    for (int col = left; col <= right; ++col)
        names << table_->horizontalHeaderItem(col)->text();
    lines << names.join('\t');
    for (int row = top; row <= bottom; ++row) {
        QStringList cells;
        // A missing cell still gives an empty text, so the later cells stay below their column
        // names. Rows 2 to 3 of columns 0 to 1 come out as three lines of two cells, names first.
        for (int col = left; col <= right; ++col)
            cells << (table_->item(row, col) ? table_->item(row, col)->text() : QString());
        lines << cells.join('\t');
    }
    return lines.join('\n') + '\n';
}

ResultTable ResultTableWindow::shownTable() const
{
    ResultTable shown;
    for (int col = 0; col < table_->columnCount(); ++col)
        shown.columns.push_back(table_->horizontalHeaderItem(col)->text().toStdString());
    for (int row = 0; row < table_->rowCount(); ++row) {
        std::vector<std::string> cells;
        // A row ends at its first cell without an item, so a row read shorter than the header
        // keeps its own length.
        for (int col = 0; col < table_->columnCount() && table_->item(row, col); ++col)
            cells.push_back(table_->item(row, col)->text().toStdString());
        shown.rows.push_back(std::move(cells));
    }
    return shown;
}

bool ResultTableWindow::exportCsv(const QString& path) const
{
    QFile file(path);
    const QByteArray text = QByteArray::fromStdString(CsvText(shownTable()));
    // The checks run in this order: open, a complete write, then the flush, which brings out
    // errors that buffering could otherwise hide until the file closes.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size() && file.flush();
}

void ResultTableWindow::askExport()
{
    const QFileInfo source(path_);
    // Only the last suffix is replaced: run.v2.tsv suggests run.v2.csv in the same folder.
    const QString suggested = source.absolutePath() + '/' + source.completeBaseName() + QStringLiteral(".csv");
    const QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("Export as CSV"), suggested,
                                                        QStringLiteral("CSV (*.csv);;All files (*)"));
    // A cancelled dialog returns an empty name, which ends here without a message.
    if (!chosen.isEmpty() && !exportCsv(chosen))
        QMessageBox::critical(this, windowTitle(), QStringLiteral("Could not write %1").arg(chosen));
}

bool ResultTableWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The table would copy its current cell alone.
    if (watched == table_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(selectedText());
        // Returning true stops the event; otherwise the table's own copy would follow and
        // overwrite the clipboard.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
