/*
 * Saves a tab's table as text and its chart as an image, through a row of buttons the tab puts in
 * its layout. Each click calls the tab's function for the current table, asks for a path and
 * writes the file; charts go through SaveChartAs instead.
 */
#include "gui/ExperimentFiles.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <fstream>

#include "gui/ChartFiles.h"

namespace {

void ExportTsvAs(QWidget* tab, const QString& name, const std::string& text)
{
    // No table yet means no dialog either; a cancelled dialog gives an empty path and ends just as
    // quietly.
    if (text.empty())
        return;
    const QString path = QFileDialog::getSaveFileName(tab, QStringLiteral("Export table"), name + ".tsv",
                                                      QStringLiteral("Tab-separated values (*.tsv)"));
    if (!path.isEmpty() && !WriteTextFile(path, text))
        QMessageBox::critical(tab, tab->window()->windowTitle(), QStringLiteral("Could not write %1").arg(path));
}

}  // namespace

bool WriteTextFile(const QString& path, const std::string& text)
{
    std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    // Read after close(), so a file that did not open, a failed write and a failed last flush all
    // give false.
    return static_cast<bool>(out);
}

QHBoxLayout* ExportButtons(QWidget* tab, const QString& name, std::function<std::string()> table,
                           QChartView* chart, std::function<QChart*()> drawAfresh)
{
    auto* row = new QHBoxLayout;
    auto add = [&](const QString& caption, auto action) {
        auto* button = new QPushButton(caption, tab);
        QObject::connect(button, &QPushButton::clicked, tab, action);
        row->addWidget(button);
    };
    // The table function is called at the click, not when the row is built, so later results are
    // what gets saved.
    add(QStringLiteral("&Export TSV..."), [tab, name, table] { ExportTsvAs(tab, name, table()); });
    if (chart) {
        add(QStringLiteral("Save P&NG..."), [tab, name, chart, drawAfresh] {
            SaveChartAs(tab, chart, name, false, drawAfresh);
        });
        add(QStringLiteral("Save SV&G..."), [tab, name, chart, drawAfresh] {
            SaveChartAs(tab, chart, name, true, drawAfresh);
        });
    }
    row->addStretch(1);
    return row;
}
