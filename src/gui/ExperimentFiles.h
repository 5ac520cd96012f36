#pragma once
// An experiment's table saved as a file, and the row of buttons that save a tab's table
// and chart.

#include <QChartView>
#include <QHBoxLayout>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

// Writes the text into the file byte for byte; false when it cannot.
bool WriteTextFile(const QString& path, const std::string& text);

// "Export TSV...", then, when `chart` is given, "Save PNG..." and "Save SVG..." (as the
// charts window saves), each asking for its file (offering `name`). `table` gives the
// table's text, empty while there is none (then nothing is saved); `drawAfresh` a new
// chart of the same data for a PNG.
QHBoxLayout* ExportButtons(QWidget* tab, const QString& name, std::function<std::string()> table,
                           QChartView* chart = nullptr, std::function<QChart*()> drawAfresh = {});
