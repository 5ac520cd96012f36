#pragma once
// The "TORIX results" window: a result file of the file commands as a table
// (app/ResultTable.h), its header's names as column names. A click on a column name sorts
// by it (numbers by value, before texts); Ctrl+C and Copy put the selected cells on the
// clipboard as tab-separated lines below their column names; Export writes the table as
// shown, in its order, as CSV.

#include <QString>
#include <QTableWidget>
#include <QWidget>

#include "app/ResultTable.h"

class ResultTableWindow : public QWidget {
public:
    explicit ResultTableWindow(QWidget* parent);

    // Shows the file; false, with the table emptied, when it cannot be read.
    bool showFile(const QString& path);
    const QString& path() const { return path_; }
    QTableWidget* table() const { return table_; }

    // The selection's bounding range below its column names (nothing: empty).
    QString selectedText() const;
    // The table in the order shown.
    ResultTable shownTable() const;
    bool exportCsv(const QString& path) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void askExport();

    QTableWidget* table_;
    QString path_;
};
