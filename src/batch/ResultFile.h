#pragma once
// Result files of the file-driven commands and the formats of their fields.
//
// A command writes a line as groups of fields and flushes after each group, so a
// failure keeps every group before it. What is written but not yet flushed (the header,
// a line end) reaches the file with the next flush or when the file is closed.

#include <cstdio>
#include <string>
#include <string_view>

#include "model/ModelState.h"

class FigureBatches;

// Where a record's fields go: a result file, or a text kept in memory.
class ResultSink {
public:
    virtual ~ResultSink() = default;
    virtual void Write(std::string_view text) = 0;
    virtual void Flush() = 0;
    // Record `number` has written all of its line. Only a part file keeps records apart.
    virtual void EndRecord(int /*number*/) {}
    // The figures just written (or about to be) are those of the last run of `policyCode`,
    // which kept `batches`; only a command asked for its figures' precision listens.
    virtual void Measured(int /*record*/, int /*policyCode*/, const FigureBatches& /*batches*/) {}
};

class ResultFile : public ResultSink {
public:
    // Creates the file, replacing any file of that name.
    explicit ResultFile(std::string fileName);
    // Closes quietly, writing what is pending: the command is already failing.
    ~ResultFile() override;
    ResultFile(const ResultFile&) = delete;
    ResultFile& operator=(const ResultFile&) = delete;

    void Write(std::string_view text) override;
    void Flush() override;
    // Flushes and closes, reporting a failure of either.
    void Close();
    // Drops everything after the last line end written, in the file or still pending,
    // so that the file holds whole lines only.
    void KeepWholeLines();
    // A write, flush or close of the file has failed (a full disk, the file size limit).
    bool WriteFailed() const { return writeFailed_; }

private:
    bool WritePending();

    std::string fileName_;
    std::FILE* file_ = nullptr;
    std::string pending_;
    long long inFile_ = 0;     // bytes written to the file
    long long wholeLines_ = 0; // bytes up to the end of the last line written
    bool writeFailed_ = false;
};

class StringSink : public ResultSink {
public:
    void Write(std::string_view text) override { text_.append(text); }
    void Flush() override {}
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

inline constexpr std::string_view kLineEnd = "\r\n";

// Fields, each followed by ";": a real in fixed notation (at least `width` characters,
// never cut), an integer, a text as it is, and a mean order quantity that is "NA" when
// no order was released.
std::string RealField(Real x, int width, int decimals);
std::string IntegerField(int n, int width);
std::string TextField(std::string_view text);
std::string OrderQuantityField(Real x);
