// Result files as tables: column names from the header, groups numbered on, padding gone;
// and the table as CSV.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ResultTable.h"
#include "core/FileCommands.h"

namespace {

using Names = std::vector<std::string>;
using Rows = std::vector<std::vector<std::string>>;

// One file text with the table expected from it; what names the case in failures.
struct TableCase {
    const char* what;
    std::string text;
    Names columns;
    Rows rows;
};

TEST(ResultTable, NamesColumnsByTheHeaderAndNumbersTheColumnsOfAGroup)
{
    // An empty header name continues the group to its left, numbered from 2, and columns past the
    // header continue the last group up to the longest row. In the second case the header names
    // five columns and the longer row has seven, which adds S-M 3 and S-M 4. Rows keep their own
    // lengths, and the semicolon that ends a line opens no extra column.
    const TableCase cases[] = {
        {"a batch line with its pattern",
         "Policy;Safety Stock;s;Demand process\r\nW_W;    0.00;NA;   50.00;  100.00;\r\n",
         {"Policy", "Safety Stock", "s", "Demand process", "Demand process 2"},
         {{"W_W", "0.00", "NA", "50.00", "100.00"}}},
        {"groups named by their first column, lines of two lengths, LF ends",
         "A;PN;;S-M;;\nx;1;5;0.95;212.1;\n  y;2;5;6;0.9;1;7;\n",
         {"A", "PN", "PN 2", "S-M", "S-M 2", "S-M 3", "S-M 4"},
         {{"x", "1", "5", "0.95", "212.1"}, {"y", "2", "5", "6", "0.9", "1", "7"}}},
        {"a header alone", "Policy;Total Cost\r\n", {"Policy", "Total Cost"}, {}},
        {"a blank line after the last", "A\r\n1;\r\n\r\n", {"A"}, {{"1"}}},
        {"nothing", "", {}, {}},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ResultTable table = ReadResultTable(c.text);
        EXPECT_EQ(table.columns, c.columns);
        EXPECT_EQ(table.rows, c.rows);
    }
}

TEST(ResultTable, ReadsTheFileOfARunBatchWithEveryRecordAndItsPattern)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "torix-result-table";
    std::filesystem::create_directories(dir);
    // The temporary stream is closed at the end of this statement, so the records are on disk
    // before the command reads them.
    std::ofstream(dir / "in.dat") << "W_W 0 100 1 19 3 10 50 4 50 100 150 100\n"
                                  << "s_S 10 100 1 19 3 10 50 2 80 120\n";
    RunFileCommand(FileCommandKind::RunBatch, {(dir / "in.dat").string(), (dir / "out.xla").string(), 1000});
    std::stringstream text;
    text << std::ifstream(dir / "out.xla").rdbuf();
    // The result is already in memory, so the folder can go before any assertion that might end
    // the test.
    std::filesystem::remove_all(dir);

    const ResultTable table = ReadResultTable(text.str());
    // These two stop the test on a wrong size, since the checks after them index into the table.
    ASSERT_EQ(table.rows.size(), 2u);
    ASSERT_EQ(table.columns.size(), 21u);  // 17 named, then a pattern of four
    EXPECT_EQ(table.columns[0], "Policy");
    EXPECT_EQ(table.columns[17], "Demand process");
    EXPECT_EQ(table.columns[20], "Demand process 4");
    EXPECT_EQ(table.rows[0][0], "W_W");
    EXPECT_EQ(table.rows[0][1], "0.00");
    EXPECT_EQ(table.rows[0][20], "100.00");
    EXPECT_EQ(table.rows[1][1], "10.00");
    // 17 columns plus a pattern of two, shorter than the 21 columns of the table because rows are
    // not filled up.
    EXPECT_EQ(table.rows[1].size(), 19u);
    EXPECT_EQ(table.rows[1][18], "120.00");
}

TEST(ResultTable, CsvQuotesWhatNeedsItAndEndsLinesInCrLf)
{
    // A comma, a quote or a line break forces quotes, in the header as in the rows, and an inner
    // quote is doubled. The line feed inside a cell stays as it is, while an empty cell stays
    // bare.
    const ResultTable table{{"Policy", "a,b", "say \"x\""}, {{"W_W", "1.50", "NA"}, {"line\nend", "", "2"}}};
    EXPECT_EQ(CsvText(table), "Policy,\"a,b\",\"say \"\"x\"\"\"\r\n"
                              "W_W,1.50,NA\r\n"
                              "\"line\nend\",,2\r\n");
}

}  // namespace
