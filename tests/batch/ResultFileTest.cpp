/*
 * Checks the text of single result fields and the way a result file takes bytes, replaces old
 * content and reports failures. Fields are compared as finished strings. The file tests write to a
 * scratch folder and read the bytes back once the writing object is gone, or write to /dev/full, a
 * Linux device that opens normally and refuses each write as if the disk were full.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "batch/FileError.h"
#include "batch/ResultFile.h"
#include "tests/batch/ScratchDir.h"

TEST(Fields, FormatsEndInSemicolons)
{
    struct Case {
        std::string field;
        const char* text;
    };
    // The numbers after the value are the width and, for reals, the decimals. The semicolon is not
    // part of the width: 441.42 gets two blanks to make 8 characters, then the semicolon.
    const Case cases[] = {
        {RealField(0, 8, 2), "    0.00;"},
        {RealField(441.4213562373095L, 8, 2), "  441.42;"},
        {RealField(1234567.891L, 8, 2), "1234567.89;"},  // wider than the field: in full
        {RealField(-25.5L, 8, 2), "  -25.50;"},
        {RealField(0.5256L, 8, 3), "   0.526;"},
        {RealField(0.5L, 6, 2), "  0.50;"},
        {RealField(-0.001L, 8, 2), "    0.00;"},         // no minus zero
        {IntegerField(3, 2), " 3;"},
        {IntegerField(101, 2), "101;"},
        {IntegerField(-1, 2), "-1;"},
        {TextField("W_W"), "W_W;"},
        {TextField(""), ";"},
        {OrderQuantityField(std::numeric_limits<Real>::quiet_NaN()), "NA;"},
        {OrderQuantityField(105.8249L), "  105.82;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.field, c.text);
}

TEST(ResultFile, WritesExactBytesAndReplacesTheFile)
{
    ScratchDir dir;
    // The old content is longer than the new, so bytes left over from it would show.
    dir.Write("out.xla", "an older and much longer content\r\n");
    {
        ResultFile out(dir.Path("out.xla"));
        out.Write("head");
        out.Write(kLineEnd);
        out.Flush();
        out.Write("1;");
        out.Close();
    }
    EXPECT_EQ(dir.Read("out.xla"), "head\r\n1;");
}

TEST(ResultFile, WhatIsWrittenStaysWhenTheFileIsAbandoned)
{
    ScratchDir dir;
    {
        // There is no Close here: leaving the scope has to bring the unflushed line into the file.
        ResultFile out(dir.Path("out.xla"));
        out.Write("header\r\n");
        out.Flush();
        out.Write("line end written but not flushed\r\n");
    }
    EXPECT_EQ(dir.Read("out.xla"), "header\r\nline end written but not flushed\r\n");
}

TEST(ResultFile, FailuresNameTheirFault)
{
    ScratchDir dir;
    struct Case {
        std::string name;
        FileFault fault;
        const char* text;
    };
    const Case cases[] = {
        {dir.Path("no/such/folder/out.xla"), FileFault::NotFound, "File not found: "},
        {dir.Path(""), FileFault::AccessDenied, "File access denied: "},  // a folder
        {"/dev/full", FileFault::DiskFull, "Disk full: "},
    };
    for (const auto& c : cases) {
        // The first two cases cannot be opened, while /dev/full fails only when bytes reach it, so
        // the whole sequence stands inside the try.
        try {
            ResultFile out(c.name);
            out.Write("header\r\n");
            out.Flush();
            out.Close();
            ADD_FAILURE() << c.name << " took the bytes";
        } catch (const FileError& e) {
            EXPECT_EQ(e.fault(), c.fault) << e.what();
            EXPECT_EQ(std::string(e.what()), c.text + c.name);
        }
    }
}

TEST(ResultFile, CloseReportsWhatTheLastFlushCouldNotWrite)
{
    ResultFile out("/dev/full");
    // This stands outside the try: the text has to be accepted here, and the failure has to come
    // from Close.
    out.Write("header only, never flushed before the close\r\n");
    try {
        out.Close();
        FAIL() << "no failure";
    } catch (const FileError& e) {
        EXPECT_EQ(e.fault(), FileFault::DiskFull);
    }
}
