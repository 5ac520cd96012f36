// The file commands from the window's menu: the result file they write opens in the
// results window (column names from its header, sorting by value, copy, CSV), and an
// existing result file is replaced only when the user agrees.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>

#include "WindowTestBase.h"
#include "gui/ResultTableWindow.h"
#include "optim/Fractile.h"

namespace {

class ResultFiles : public WindowTest {
protected:
    QString write(const QString& name, const QByteArray& text)
    {
        QFile file(dir_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }
    QByteArray read(const QString& name) const
    {
        QFile file(dir_.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void setFiles(const QString& input, const QString& output)
    {
        typeAndLeave(Field::InputFile, input);
        typeAndLeave(Field::OutputFile, dir_.filePath(output));
        typeAndLeave(Field::RunLength, "1000");
    }
    void runFromMenu(const char* name)
    {
        QAction* entry = window_->menuAction(QString::fromLatin1(name));
        ASSERT_NE(entry, nullptr) << name;
        entry->trigger();
        ASSERT_TRUE(waitIdle());
    }
    // A line of a result file as its fields, without the blanks that pad them.
    static QStringList FieldsOf(const QByteArray& line)
    {
        QStringList fields;
        for (const QByteArray& field : line.trimmed().split(';'))
            fields << QString::fromUtf8(field).trimmed();
        if (fields.last().isEmpty())
            fields.removeLast();
        return fields;
    }
    QStringList shownRow(int row) const
    {
        QStringList cells;
        QTableWidget* table = window_->results()->table();
        for (int col = 0; col < table->columnCount() && table->item(row, col); ++col)
            cells << table->item(row, col)->text();
        return cells;
    }
    QString columnName(int col) const { return window_->results()->table()->horizontalHeaderItem(col)->text(); }

    QTemporaryDir dir_;
};

TEST_F(ResultFiles, RunFromInputAndOptFromPartialInputRunFromTheMenuAndShowTheirFile)
{
    struct Case {
        const char* command;
        QByteArray record;
        const char* firstNames[3];
    };
    const Case cases[] = {{"run-from-input", "100 1 19 3 10 50 4 50 100 150 100\n", {"A", "h", "p"}},
                          {"opt-partial", "100 1 19 2 8 100 30 4 0.5\n", {"A", "h", "p"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        setFiles(write("in.dat", c.record), QString::fromLatin1(c.command) + ".xla");
        runFromMenu(c.command);
        EXPECT_TRUE(errors_.empty());
        ASSERT_NE(window_->results(), nullptr);
        EXPECT_TRUE(window_->results()->isVisible());
        EXPECT_EQ(window_->results()->path(), dir_.filePath(QString::fromLatin1(c.command) + ".xla"));
        const QList<QByteArray> lines = read(QString::fromLatin1(c.command) + ".xla").split('\n');
        ASSERT_EQ(window_->results()->table()->rowCount(), 1);
        EXPECT_EQ(shownRow(0), FieldsOf(lines[1]));
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(columnName(col), c.firstNames[col]);
        // The window keeps the focus for the next command.
        EXPECT_EQ(QApplication::activeWindow(), window_.get());
    }
}

TEST_F(ResultFiles, TheTableSortsByValueCopiesWithColumnNamesAndExportsCsvAsShown)
{
    setFiles(write("in.dat", "W_W 100 100 1 19 3 10 50 2 80 120\n"
                             "S_M 20 100 1 19 3 10 50 2 80 120\n"
                             "s_S 5 100 1 19 3 10 50 2 80 120\n"),
             "out.xla");
    click(Button::RunBatch);
    ASSERT_NE(window_->results(), nullptr);
    QTableWidget* table = window_->results()->table();
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(columnName(1), "Safety Stock");
    EXPECT_EQ(columnName(17), "Demand process");
    EXPECT_EQ(columnName(18), "Demand process 2");

    // A click on a column's name sorts by its numbers' values (as text, 100 would come first).
    QHeaderView* header = table->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    EXPECT_EQ(table->item(0, 1)->text(), "5.00");
    EXPECT_EQ(table->item(1, 1)->text(), "20.00");
    EXPECT_EQ(table->item(2, 1)->text(), "100.00");
    EXPECT_EQ(table->item(0, 0)->text(), "s_S");

    table->setCurrentCell(0, 0);
    table->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 1), true);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "Policy\tSafety Stock\ns_S\t5.00\nS_M\t20.00\n");

    const QString csv = dir_.filePath("out.csv");
    ASSERT_TRUE(chooseFile(csv, [&] { window_->results()->findChild<QPushButton*>("ExportCsv")->click(); }));
    const QList<QByteArray> lines = read("out.csv").split('\n');
    ASSERT_EQ(lines.size(), 5);  // the names, three rows, nothing after the last line end
    EXPECT_TRUE(lines[0].startsWith("Policy,Safety Stock,A,h,p,"));
    EXPECT_TRUE(lines[1].startsWith("s_S,5.00,100.00,"));
    EXPECT_TRUE(lines[3].startsWith("W_W,100.00,"));
    EXPECT_TRUE(lines[3].endsWith(",80.00,120.00\r"));
}

TEST_F(ResultFiles, AnExistingResultFileIsReplacedOnlyWhenTheUserAgrees)
{
    setFiles(write("in.dat", "W_W 0 100 1 19 3 10 50 4 50 100 150 100\n"), "out.xla");
    write("out.xla", "kept\n");
    answer_ = false;
    click(Button::RunBatch);
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_EQ(questions_[0],
              "The result file " + dir_.filePath("out.xla").toStdString() + " exists already. Replace it?");
    EXPECT_EQ(read("out.xla"), "kept\n");
    EXPECT_EQ(window_->results(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), window_->button(Button::RunBatch));

    answer_ = true;
    click(Button::RunBatch);
    EXPECT_EQ(questions_.size(), 2u);
    EXPECT_TRUE(read("out.xla").startsWith("Policy;Safety Stock;"));
    EXPECT_EQ(window_->statusText(), "1 record written to " + dir_.filePath("out.xla"));
    // A new file is written without a question.
    typeAndLeave(Field::OutputFile, dir_.filePath("new.xla"));
    click(Button::RunBatch);
    EXPECT_EQ(questions_.size(), 2u);
    EXPECT_TRUE(errors_.empty());
}

// The two commands that set fractile safety stocks refuse lost sales before asking to
// replace the result file, which stays as it was; Run batch runs lost sales and still asks.
TEST_F(ResultFiles, ACommandThatRefusesLostSalesSaysSoBeforeAskingToReplaceTheResultFile)
{
    setFiles(write("in.dat", "100 1 19 3 10 50 4 50 100 150 100\n"), "out.xla");
    write("out.xla", "kept\n");
    window_->menuAction(QStringLiteral("unmet-lost"))->trigger();
    answer_ = true;
    for (const char* command : {"run-from-input", "opt-partial"}) {
        SCOPED_TRACE(command);
        errors_.clear();
        runFromMenu(command);
        EXPECT_TRUE(questions_.empty());
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_EQ(errors_[0], kFractileNeedsBackorders);
        EXPECT_EQ(read("out.xla"), "kept\n");
    }
    errors_.clear();
    write("in.dat", "W_W 0 100 1 19 3 10 50 4 50 100 150 100\n");
    click(Button::RunBatch);
    EXPECT_EQ(questions_.size(), 1u);
    EXPECT_TRUE(errors_.empty());
    EXPECT_TRUE(read("out.xla").startsWith("Policy;Safety Stock;"));
}

}  // namespace

namespace {

// "Add to batch file" appends the inputs as a record on a line of its own, which Run batch
// then runs.
TEST_F(ResultFiles, AddToBatchFileAppendsTheInputsAsARecordThatRunBatchRuns)
{
    const QString batch = write("study.dat", "S_M 0 100 1 19 3 10 50 1 100");  // no line end
    typeAndLeave(Field::PatternLength, "4");  // 150, 100, 50 (padded to " 50.00") and 100
    selectItem(PolicyList::LongRun, 2);
    auto add = [this] { window_->menuAction(QStringLiteral("AddToBatchFile"))->trigger(); };
    ASSERT_TRUE(chooseFile(batch, add));
    typeAndLeave(Field::SafetyStock, "50");
    ASSERT_TRUE(chooseFile(batch, add));
    EXPECT_EQ(read("study.dat").toStdString(), "S_M 0 100 1 19 3 10 50 1 100\n"
                                 "s_S 200 100 1 19 3 10 50 4 150.00 100.00 50.00 100.00\n"
                                 "s_S 50 100 1 19 3 10 50 4 150.00 100.00 50.00 100.00\n");
    EXPECT_EQ(window_->statusText(), "Record added to " + batch);
    EXPECT_TRUE(questions_.empty());
    // N typed and not yet left: the record is that of the pattern Run would set up for it.
    typeInto(Field::PatternLength, "2");
    ASSERT_TRUE(chooseFile(dir_.filePath("two.dat"), add));
    EXPECT_EQ(read("two.dat").toStdString(), "s_S 50 100 1 19 3 10 50 2 100.00 100.00\n");

    setFiles(batch, "study.xla");
    click(Button::RunBatch);
    EXPECT_EQ(window_->statusText(), "3 records written to " + dir_.filePath("study.xla"));
    ASSERT_EQ(window_->results()->table()->rowCount(), 3);
    EXPECT_EQ(window_->results()->table()->item(2, 1)->text(), "50.00");

    // Inputs a run refuses make no record; the field named takes the focus.
    typeInto(Field::HoldingCost, "x");
    add();
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], "h: \"x\" is not a number");
    EXPECT_EQ(QApplication::focusWidget(), window_->field(Field::HoldingCost));
    EXPECT_EQ(read("study.dat").count('\n'), 3);
}

// Keys pressed while a file command runs stop nothing but the command: its button is
// disabled, and the focus goes to Cancel, not on to Close program; Space twice leaves TORIX
// open, and the result file holds whole lines. Closing asks, with No as the answer Enter and
// Space give, and says what the result file will then hold.
TEST_F(ResultFiles, KeysPressedDuringAFileCommandNeverCloseTheWindow)
{
    QByteArray records;
    for (int i = 0; i < 400; ++i)
        records += "W_W 10 100 1 19 2 8 30 2 " + QByteArray::number(80 + i % 40) + " 120\r\n";
    setFiles(write("long.dat", records), "out.xla");
    typeAndLeave(Field::RunLength, "200000");
    press(Button::RunBatch);
    ASSERT_TRUE(window_->isBusy());
    EXPECT_EQ(QApplication::focusWidget(), window_->button(Button::Cancel));
    pressKey(Qt::Key_Space);
    pressKey(Qt::Key_Space);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(closeQuestions_, 0);
    EXPECT_TRUE(window_->isVisible());
    const QByteArray written = read("out.xla");
    EXPECT_TRUE(written.isEmpty() || written.endsWith('\n')) << written.right(80).toStdString();

    // Closing while it runs: the question names what the file will hold, and No keeps it all.
    answer_ = false;  // the result file exists now: run anyway only after the question
    window_->setAsker([](const QString&) { return true; });
    press(Button::RunBatch);
    ASSERT_TRUE(window_->isBusy());
    QString asked;
    window_->setCloseConfirmer([&] {
        asked = window_->CloseQuestionText();
        return false;
    });
    window_->close();
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(asked.contains(QStringLiteral("whole lines written so far"))) << asked.toStdString();
    EXPECT_TRUE(asked.contains(dir_.filePath("out.xla"))) << asked.toStdString();
    window_->button(Button::Cancel)->click();
    ASSERT_TRUE(waitIdle());
}

}  // namespace
