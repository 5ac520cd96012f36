#pragma once
// A result file of the file commands (batch/ResultFile.h) as a table to show: its header's
// names as column names, one row per result line, every field without the blanks that pad
// it. The header names a group of fields by its first column only (the demand pattern, a
// policy's figures), and lines are longer where their pattern is: a column without a name
// of its own takes the last name before it, numbered ("Demand process 2").
// The table also goes out as CSV (RFC 4180), for any spreadsheet.

#include <string>
#include <string_view>
#include <vector>

struct ResultTable {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;  // as long as their line, at most `columns`
};

// Lines end in LF or CR LF; every field of a result line ends with ";", the header's names
// are separated by it. A text without a line is an empty table.
ResultTable ReadResultTable(std::string_view text);

// The column names, then each row, comma-separated; a field holding a comma, a quote or a
// line end is quoted, its quotes doubled. Lines end in CR LF.
std::string CsvText(const ResultTable& table);
