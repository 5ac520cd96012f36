#pragma once
// The experiments window's Precision tab: each figure of the main window's last Run or
// Optimize as its field shows it, with its 95 % half-width, the batches (or replications)
// it comes from, the lag-1 autocorrelation of the batch means and the von Neumann test of
// their independence (app/PrecisionText.h). Export: the precision lines as torix-cli run
// --intervals --extended prints them.

#include <QLabel>
#include <QString>
#include <QTableWidget>
#include <QWidget>
#include <string>
#include <vector>

#include "app/ChartData.h"

class PrecisionTab : public QWidget {
public:
    explicit PrecisionTab(QWidget* parent);

    // The precision kept in `data`, beside the result fields' texts (PrecisionFields' order).
    void show(const ChartData& data, const std::vector<QString>& shown);

    QTableWidget* table() const { return table_; }
    QLabel* heading() const { return heading_; }
    // The lines exported; empty before a Run or Optimize.
    const std::string& tsv() const { return text_; }

private:
    QLabel* heading_;
    QTableWidget* table_;
    std::string text_;
};
