/*
 * Fills the Precision tab from the run's precision text. show rebuilds everything on each call: it
 * stores the text in text_, splits it into lines and cells, and slips the figures' values in as a
 * second column. The export buttons read text_ itself, so the added values aren't exported.
 */
#include "gui/PrecisionTab.h"

#include <QHeaderView>
#include <QStringList>
#include <QVBoxLayout>
#include <cmath>

#include "app/ExperimentSeries.h"
#include "gui/ExperimentFiles.h"
#include "model/NumberText.h"

namespace {

// The cells of a precision line: the caption with " ±", then the tab-separated parts.
constexpr int kLineCells = 5;

}  // namespace

PrecisionTab::PrecisionTab(QWidget* parent)
    : QWidget(parent), heading_(new QLabel(this)), table_(new QTableWidget(0, kLineCells + 1, this))
{
    table_->setHorizontalHeaderLabels({QStringLiteral("Figure"), QStringLiteral("Value"),
                                       QStringLiteral("± 95 %"), QStringLiteral("From"),
                                       QStringLiteral("Lag-1 autocorrelation"), QStringLiteral("Independence")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(table_, 1);
    layout->addLayout(ExportButtons(this, QStringLiteral("precision"), [this] { return text_; }));
}

void PrecisionTab::show(const ChartData& data, const std::vector<QString>& shown)
{
    // Table and text are emptied before the early return, so without a precision neither keeps an
    // earlier run's figures.
    table_->setRowCount(0);
    text_.clear();
    if (!data.precision) {
        heading_->setText(QStringLiteral("No Run or Optimize yet: their figures' precision shows here."));
        return;
    }
    heading_->setText(QStringLiteral("The precision of the last Run or Optimize"));
    text_ = RunPrecisionText(*data.precision);
    std::vector<QString> values = shown;
    const Real fillRate = data.distribution ? data.distribution->fillRate : NAN;
    // The fill rate goes last, so its place must match the order of the lines; rows are paired
    // with values by position alone.
    values.push_back(std::isnan(fillRate) ? QStringLiteral("N/A")
                                          : QString::fromStdString(FormatFixed(fillRate, 0, 3)));
    const QStringList lines = QString::fromStdString(text_).split(u'\n', Qt::SkipEmptyParts);
    table_->setRowCount(static_cast<int>(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        QStringList cells = lines[r].split(u'\t');
        cells[0].chop(2);  // " ±": the column heading says it
        // A line past the end of the values gets an empty cell.
        cells.insert(1, r < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(r)] : QString());
        // The insert moved each part after the caption one to the right, so the autocorrelation,
        // part 3 of the line, is now cell 4.
        cells[4].remove(QStringLiteral("lag-1 "));
        for (int k = 0; k < cells.size() && k < table_->columnCount(); ++k)
            table_->setItem(r, k, new QTableWidgetItem(cells[k]));
    }
    table_->resizeColumnsToContents();
}
