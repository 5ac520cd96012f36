// Where the focus goes after a command, the commands' keys, and closing during a command.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "WindowTestBase.h"

namespace {

class Keyboard : public WindowTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first because the lines below already type into its window.
        WindowTest::SetUp();
        QFile input(dir_.filePath("in.dat"));
        // A fatal failure here ends SetUp, and the test framework then skips the test's body, so
        // no test runs against an input file that could not be written.
        ASSERT_TRUE(input.open(QIODevice::WriteOnly));
        input.write("W_W 0 100 1 19 3 10 50 4 50 100 150 100\r\n");
        input.close();
        typeAndLeave(Field::InputFile, input.fileName());
        typeAndLeave(Field::OutputFile, dir_.filePath("out.xla"));
        typeAndLeave(Field::RunLength, "2000");
    }

    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {})
    {
        // The key goes to whichever widget has the focus, not to a named one, so a test sees where
        // a user's typing would really land.
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    }

    QWidget* focus() const { return QApplication::focusWidget(); }

    QTemporaryDir dir_;
};

TEST_F(Keyboard, AfterACommandTheFocusIsBackOnItsButtonAndTypingChangesNothing)
{
    for (const Button command : {Button::Run, Button::Optimize, Button::RunBatch, Button::RunInstance, Button::Eoq}) {
        SCOPED_TRACE(testing::Message() << command);
        click(command);
        EXPECT_EQ(focus(), window_->button(command));
        // If the focus had gone to the Run length field instead, this 7 would change its 2000.
        QTest::keyClicks(focus(), "7");
        EXPECT_EQ(text(Field::RunLength), "2000");
        EXPECT_TRUE(window_->isVisible());
    }
    EXPECT_TRUE(errors_.empty());
}

TEST_F(Keyboard, AfterAFailureTheFocusIsOnTheFieldItNames)
{
    struct Case {
        Field field;
        const char* text;
        Button command;
    };
    const Case cases[] = {
        {Field::HoldingCost, "abc", Button::Run},          // not a number
        {Field::RunLength, "0", Button::Run},              // out of bounds
        {Field::Horizon, "2", Button::Optimize},           // T not above L = 3
        {Field::PenaltyCost, "1,5", Button::Eoq},          // read before the pattern
        {Field::LeadTime, "x", Button::RunInstance},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " " << c.text);
        // Each case puts the old text back at its end, so the next one starts from valid fields
        // and its single error can only come from its own bad value.
        const std::string before = text(c.field);
        typeInto(c.field, c.text);
        click(c.command);
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_EQ(focus(), window_->field(c.field));
        errors_.clear();
        typeAndLeave(c.field, QString::fromStdString(before));
        // Cleared a second time because leaving the field may itself add messages, and the next
        // case expects exactly one.
        errors_.clear();
    }
}

TEST_F(Keyboard, AfterAFailureInTheGridTheFocusIsOnTheCellItNames)
{
    typeAndLeave(Field::PatternLength, "4");
    typeIntoCell(Grid::Pattern, 1, 3, "8o");
    leave();
    // Only the message from Run is to be counted, not one that leaving the cell may have caused.
    errors_.clear();
    click(Button::Run);
    ASSERT_EQ(errors_.size(), 1u);
    GridWidget* g = window_->grid(Grid::Pattern);
    EXPECT_EQ(focus(), g);
    // The typed cell is column 1, row 3 counted with the headings, while currentRow and
    // currentColumn count data cells only: 3 - 1 = 2 and 1 - 1 = 0.
    EXPECT_EQ(g->currentRow(), 2);
    EXPECT_EQ(g->currentColumn(), 0);
}

TEST_F(Keyboard, F5AndTheMnemonicsRunCommandsWithoutTypingIntoTheField)
{
    // The field is typed into but not left, so F5 arrives in the middle of an edit.
    typeInto(Field::SafetyStock, "250");
    key(Qt::Key_F5);
    ASSERT_TRUE(waitIdle());
    EXPECT_NE(text(Field::AverageTotalCost), "");
    EXPECT_EQ(text(Field::SafetyStock), "250");
    EXPECT_EQ(focus(), window_->button(Button::Run));

    struct Mnemonic {
        Qt::Key key;
        Field shows;
    };
    for (const Mnemonic& m : {Mnemonic{Qt::Key_E, Field::TimeSpread}, Mnemonic{Qt::Key_I, Field::PlanTotalCost},
                              Mnemonic{Qt::Key_R, Field::AverageTotalCost}}) {
        SCOPED_TRACE(testing::Message() << m.shows);
        // The result is emptied first, so that its text coming back proves this key started the
        // command and not an earlier one.
        window_->field(m.shows)->clear();
        click(Field::SafetyStock);
        key(m.key, Qt::AltModifier);
        // Both conditions are needed: a result may be there before the command has ended, and the
        // next round must start with an idle window.
        ASSERT_TRUE(waitUntil([&] { return !text(m.shows).empty() && !window_->isBusy(); }));
        EXPECT_EQ(text(Field::SafetyStock), "250");
    }
    click(Field::SafetyStock);
    key(Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(text(Field::SafetyStock), "250");
    EXPECT_TRUE(errors_.empty());
}

TEST_F(Keyboard, AShortcutLeavesTheFieldFirstAsAClickDoes)
{
    typeInto(Field::PatternLength, "4");
    // Pattern length still holds an uncommitted 4 when the shortcut comes. The grid's 5 rows, the
    // heading and 4 periods, show that the field was left and its value applied.
    key(Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(waitUntil([&] { return text(Field::Spread) != "141"; }));
    EXPECT_EQ(window_->grid(Grid::Pattern)->gridRows(), 5);
    EXPECT_EQ(text(Field::Spread), "  141.42");
}

TEST_F(Keyboard, ClosingAsksOnlyWhileACommandRuns)
{
    // A hundred million periods keep the command running long enough for the window to be closed
    // during it.
    typeAndLeave(Field::RunLength, "100000000");
    press(Button::Run);
    ASSERT_TRUE(window_->isBusy());
    // With the question answered no, the window stays open and the command goes on.
    closeAnswer_ = false;
    window_->close();
    EXPECT_EQ(closeQuestions_, 1);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(window_->isBusy());

    // With the answer yes, close() returns only after the command has stopped, since isBusy is
    // read straight after it.
    closeAnswer_ = true;
    window_->close();
    EXPECT_EQ(closeQuestions_, 2);
    EXPECT_FALSE(window_->isVisible());
    EXPECT_FALSE(window_->isBusy());

    // Shown again with nothing running, the window closes without a question, so the count stays
    // at 2.
    window_->show();
    window_->close();
    EXPECT_EQ(closeQuestions_, 2);
    EXPECT_FALSE(window_->isVisible());
}

}  // namespace
