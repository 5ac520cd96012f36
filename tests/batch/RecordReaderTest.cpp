/*
 * Checks how a record reader turns the bytes of a file into tags, numbers and line positions, and
 * what it reports when they do not fit. The fixture writes the bytes of a case to a scratch file,
 * opens it and starts record 1; the tests then read in sequence and compare values, or catch the
 * failure and compare its text. Small inputs pin down separators, tags and the end of the file,
 * while inputs of 200,000 bytes and more make the reader fetch several parts. The last test
 * changes the file between opening and reading.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "batch/FileError.h"
#include "batch/RecordReader.h"
#include "tests/batch/ScratchDir.h"
#include "tests/support/NumberTexts.h"

class RecordReaderTest : public ::testing::Test {
protected:
    // Each call replaces the file and the reader, so a reference from an earlier call must not be
    // used afterwards.
    RecordReader& Open(const std::string& bytes)
    {
        // The old reader was built on the old `file`, so it goes first, before that object is
        // replaced.
        reader.reset();
        file = std::make_unique<InputFile>(dir.Write("in.dat", bytes));
        reader = std::make_unique<RecordReader>(*file);
        // This is the record number that the expected messages end with.
        reader->BeginRecord(1);
        return *reader;
    }
    // Gives the text of the FileError that `read` throws, or an empty text when it throws nothing.
    // Other exceptions pass through and fail the test.
    std::string ErrorOf(const std::function<void()>& read)
    {
        try {
            read();
        } catch (const FileError& e) {
            return e.what();
        }
        return "";
    }

    ScratchDir dir;
    // Members are destroyed in reverse order: the reader before the file it was built on, and both
    // before the folder is removed.
    std::unique_ptr<InputFile> file;
    std::unique_ptr<RecordReader> reader;
};

TEST_F(RecordReaderTest, TokensAreSeparatedByAnyWhiteSpaceAndControlCharacters)
{
    using namespace std::string_literals;
    // The literal is split after \x7f and \x00 because a hex escape would otherwise take in the
    // digit that follows. The suffix s keeps the zero byte, at which a plain C string would end.
    auto& in = Open("  1\t2\r\n\n 3\x01\x7f" "4\v5\x00" "6\r7\xc3\xa9"s);
    for (int expected = 1; expected <= 6; ++expected)
        EXPECT_EQ(in.ReadInteger(), expected);
    // Other bytes belong to tokens.
    EXPECT_EQ(ErrorOf([&] { in.ReadReal(); }).rfind("Invalid numeric input \"7\xc3\xa9\"", 0), 0u);
}

TEST_F(RecordReaderTest, EndOfFileReadsAsZero)
{
    auto& in = Open("7 \r\n");
    EXPECT_EQ(in.ReadInteger(), 7);
    // Reads past the end keep giving 0 for both kinds of number, so only AtEnd tells a missing
    // number from a written 0.
    EXPECT_EQ(in.ReadReal(), 0);
    EXPECT_EQ(in.ReadInteger(), 0);
    EXPECT_TRUE(in.AtEnd());
}

TEST_F(RecordReaderTest, CtrlZEndsTheFile)
{
    auto& in = Open("1 2\x1a" "3 4\r\n5\r\n");
    EXPECT_EQ(in.ReadReal(), 1);
    EXPECT_EQ(in.ReadReal(), 2);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(in.ReadReal(), 0);
    EXPECT_EQ(Open("\x1a" "W_W 0").AtEnd(), true);
    // The byte 0x1a also ends a token that has begun: 12 is read, and 34 is never reached.
    EXPECT_EQ(Open("12\x1a" "34").ReadReal(), 12);
}

TEST_F(RecordReaderTest, RestOfLineIsSkippedWhateverItHolds)
{
    auto& in = Open("1 2 this; is, 1,5 ignored\r\n3\n4");
    EXPECT_EQ(in.ReadReal(), 1);
    // The skipped text is not parsed; "this;" or "1,5" read as a number would fail.
    in.SkipRestOfLine();
    EXPECT_EQ(in.Line(), 2);
    EXPECT_EQ(in.ReadReal(), 3);
    in.SkipRestOfLine();
    EXPECT_EQ(in.ReadReal(), 4);
    // The last line has no line end, and skipping it just arrives at the end of the file.
    in.SkipRestOfLine();
    EXPECT_TRUE(in.AtEnd());
}

TEST_F(RecordReaderTest, OnlySeparatorsLeftIsTheEnd)
{
    struct Case {
        const char* bytes;
        bool atEnd;
    };
    // What counts is whether a token is left, not whether it is valid: "." and "0" are tokens,
    // while the x behind 0x1a is not.
    const Case cases[] = {
        {"", true},         {"\r\n", true},     {"  \t \r\n\r\n", true}, {"\x01\x02\n", true},
        {"\r\n\x1a x", true}, {" 0", false},    {"\r\n\r\nW_W", false},  {".", false},
    };
    for (const auto& c : cases) {
        auto& in = Open(c.bytes);
        EXPECT_EQ(in.AtEnd(), c.atEnd) << c.bytes;
        EXPECT_EQ(in.Line(), 1) << "AtEnd consumes nothing";
    }
}

TEST_F(RecordReaderTest, LongRunsOfSeparatorsAreLookedOverAcrossChunks)
{
    using namespace std::string_literals;
    struct Case {
        std::string bytes;
        bool atEnd;
        int line;  // of the number 7 that follows, when it does
    };
    const Case cases[] = {
        {std::string(200000, '\0') + "7", false, 1},
        {std::string(100000, '\n') + std::string(150000, '\0') + "7\r\n", false, 100001},
        {std::string(300000, ' ') + "\x1a" "7", true, 0},
        {std::string(300000, '\n'), true, 0},
    };
    for (const Case& c : cases) {
        auto& in = Open(c.bytes);
        EXPECT_EQ(in.AtEnd(), c.atEnd) << c.bytes.size();
        if (c.atEnd)
            continue;
        EXPECT_EQ(in.ReadInteger(), 7);
        EXPECT_EQ(in.TokenLine(), c.line);
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST_F(RecordReaderTest, OverlongTokensAreRefusedWithoutBeingKeptWhole)
{
    const std::size_t longest = RecordReader::kMaxTokenLength;
    // The first token is zeros and a final 1, exactly as long as allowed, and reads as 1. The
    // second is one character too long.
    auto& in = Open(std::string(longest - 1, '0') + "1 " + std::string(longest + 1, '2') + " 5\r\n");
    EXPECT_EQ(in.ReadReal(), 1);  // as long as a token may be
    // The message quotes the first 40 characters of the token and marks the cut with dots.
    EXPECT_EQ(ErrorOf([&] { in.ReadReal(); }),
              "Invalid numeric input \"" + std::string(40, '2') + "...\" (" + dir.Path("in.dat") + ", line 1, record 1)");
    EXPECT_EQ(in.ReadInteger(), 5);  // reading goes on after the token
}

TEST_F(RecordReaderTest, TagIsThreeRawCharactersOfTheLine)
{
    struct Case {
        const char* bytes;
        const char* tag;
        long double next;  // the token after the tag
    };
    const Case cases[] = {
        {"W_W 200", "W_W", 200},
        {"W_W200", "W_W", 200},  // no blank needed
        {"EOQ\t5", "EOQ", 5},
        {"LUCX 1", "LUC", 0},    // the fourth character starts the next token: "X", checked below
        {" 12 3", " 12", 3},     // a leading blank belongs to the tag
        {"S\r\n4", "S", 4},      // a short line gives a short tag
        {"\r\n7", "", 7},
    };
    for (const auto& c : cases) {
        auto& in = Open(c.bytes);
        // A tag is taken from where the reader stands, without skipping separators. For "\r\n7" it
        // is therefore empty, and the number read next goes over the line end to the 7.
        EXPECT_EQ(in.ReadTag(), c.tag) << c.bytes;
        if (std::string(c.bytes) == "LUCX 1")
            EXPECT_NE(ErrorOf([&] { in.ReadReal(); }).find("\"X\""), std::string::npos);
        else
            EXPECT_EQ(in.ReadReal(), c.next) << c.bytes;
    }
}

TEST_F(RecordReaderTest, WrongKindOfTokenNamesTokenFileLineAndRecord)
{
    const std::string file = dir.Path("in.dat");
    struct Case {
        const char* bytes;
        bool integer;
        std::string message;
    };
    const Case cases[] = {
        {"\r\n\r\n1,5", false, "Invalid numeric input \"1,5\" (" + file + ", line 3, record 1)"},
        {"3.0", true, "Invalid numeric input \"3.0\" (" + file + ", line 1, record 1)"},
        {"\n1e2", true, "Invalid numeric input \"1e2\" (" + file + ", line 2, record 1)"},
        {"S_M", false, "Invalid numeric input \"S_M\" (" + file + ", line 1, record 1)"},
    };
    for (const auto& c : cases) {
        auto& in = Open(c.bytes);
        // The casts to void give both branches one type and drop the number, as only the failure
        // matters.
        EXPECT_EQ(ErrorOf([&] { c.integer ? (void)in.ReadInteger() : (void)in.ReadReal(); }), c.message);
    }
}

// A token is what a field text is, without the blanks around it; a text with a separator
// inside is several tokens, and a blank one is the end of the file (0).
std::string TokenOf(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return "";
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

// Picks the table texts that a reader sees as one token: " 12 " is one, but "1 2" would be read as
// two and a blank text as the end of the file.
bool IsOneToken(std::string_view text)
{
    const std::string token = TokenOf(text);
    return !token.empty() && token.find_first_of(" \t") == std::string::npos;
}

TEST_F(RecordReaderTest, TokensFollowTheGrammarOfFieldTexts)
{
    const std::string file = dir.Path("in.dat");
    // `value` and `read` are generic so that one check serves real and whole numbers. The text
    // goes into the file with its blanks, but the message is expected to quote it without them.
    auto check = [&](const char* text, bool isNumber, auto value, auto read) {
        SCOPED_TRACE(text);
        auto& in = Open(std::string(text) + "\n");
        if (isNumber) {
            EXPECT_EQ(read(in), value);
            return;
        }
        EXPECT_EQ(ErrorOf([&] { read(in); }),
                  "Invalid numeric input \"" + TokenOf(text) + "\" (" + file + ", line 1, record 1)");
    };
    for (const RealText& c : kRealTexts)
        if (IsOneToken(c.text))
            check(c.text, c.isNumber, c.value, [](RecordReader& in) { return in.ReadReal(); });
    for (const WholeText& c : kWholeTexts)
        if (IsOneToken(c.text))
            check(c.text, c.isNumber, c.value, [](RecordReader& in) { return in.ReadInteger(); });
}

TEST_F(RecordReaderTest, LongFilesAreReadAcrossChunks)
{
    // The digits alone take 138,890 bytes, more than two parts of 64 kB, so the numbers run on
    // across the borders between parts.
    std::string bytes;
    for (int i = 0; i < 30000; ++i)
        bytes += std::to_string(i) + (i % 7 == 0 ? "\r\n" : " \t ");
    bytes += std::string(100000, ' ') + "\r\n";
    auto& in = Open(bytes);
    long long sum = 0;
    for (int i = 0; i < 30000; ++i)
        sum += in.ReadInteger();
    // The numbers 0 to 29999 add up to 449,985,000; one lost or cut at a border would change the
    // sum.
    EXPECT_EQ(sum, 30000LL * 29999 / 2);
    EXPECT_TRUE(in.AtEnd());
}

TEST_F(RecordReaderTest, AFileThatChangesWhileItIsReadFails)
{
    // Three parts of 64 kB: the reader holds the first once the file is open.
    std::string bytes;
    for (int i = 0; bytes.size() < 200000; ++i)
        bytes += std::to_string(i % 1000) + (i % 10 == 9 ? "\n" : " ");
    const std::string file = dir.Path("in.dat");
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"truncated", [&] { std::filesystem::resize_file(file, 100000); }},
        {"appended to", [&] { std::ofstream(file, std::ios::app) << "1 2 3\n"; }},
        {"rewritten at the same size", [&] {
             // The size stays the same here, so the modification time is moved on by a second to
             // make sure that it differs, however coarse the file system's clock is.
             std::ofstream(file, std::ios::binary) << std::string(bytes.size(), '7');
             const auto time = std::filesystem::last_write_time(file);
             std::filesystem::last_write_time(file, time + std::chrono::seconds(1));
         }},
    };
    for (const auto& c : cases) {
        // Writes the whole file anew, so each case starts from unchanged bytes; the change must
        // come after the opening.
        auto& in = Open(bytes);
        c.apply();
        long long read = 0;
        const std::string error = ErrorOf([&] {
            // The file holds about 51,000 numbers. Past its end the reader would give zeros, so
            // the bound ends the loop if no failure comes.
            for (; read < 100000; ++read)
                in.ReadInteger();
        });
        // rfind from position 0 matches only at the start of the text, as the line number after it
        // is not fixed.
        EXPECT_EQ(error.rfind("Input file changed while reading (" + file + ", line ", 0), 0u) << c.change << ": " << error;
        EXPECT_EQ(error.substr(error.size() - 11), ", record 1)") << error;
        // A number takes 3.89 bytes on average with its separator, so the first 64 kB hold over
        // 16,000 of them.
        EXPECT_GT(read, 10000) << c.change;  // the first part was read as it was
    }
}

