// Demand pattern set-up through the window: leaving N, mu and T, leaving the pattern grid.
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <algorithm>

#include "WindowTestBase.h"

namespace {

using Pattern = WindowTest;

// Drives the window as a user would and checks what the grids, fields and model then hold. Tests
// type into a field or cell and then leave it, since generation of the pattern and the instance
// hangs on leaving, not on typing. The first tests cover what regenerates the grids and what keeps
// hand edits, the next ones undo, column widths, signal figures and the red marking of malformed
// input. Four periods are the usual case: this table holds their texts at the starting mean of
// 100, a swing of 50 either way, with blanks padding the shorter figure.
const char* const kFourPeriods[] = {"150.00", "100.00", " 50.00", "100.00"};


TEST_F(Pattern, LeavingNGeneratesBothGrids)
{
    typeAndLeave(Field::PatternLength, "4");
    EXPECT_TRUE(errors_.empty());
    // Four periods below one heading row; likewise the instance has a label column before its 10
    // periods, hence 11.
    EXPECT_EQ(window_->grid(Grid::Pattern)->gridRows(), 5);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(cell(Grid::Pattern, 0, i), heading(i));
        EXPECT_EQ(cell(Grid::Pattern, 1, i), kFourPeriods[i - 1]);
    }
    EXPECT_EQ(window_->grid(Grid::Instance)->gridCols(), 11);
    // The pattern repeats along the horizon: column 5 gives (5 - 1) % 4 = 0 and starts again at
    // 150.00, and column 10 ends on index 1, 100.00.
    for (int j = 1; j <= 10; ++j)
        EXPECT_EQ(cell(Grid::Instance, j, 1), kFourPeriods[(j - 1) % 4]) << "column " << j;
    EXPECT_EQ(model_->PatternLength, 4);
    EXPECT_EQ(model_->Horizon, 10);
}

TEST_F(Pattern, ReturnInAFieldRunsNothing)
{
    typeInto(Field::PatternLength, "4");
    pressKey(Qt::Key_Return);
    pressKey(Qt::Key_Enter);
    // Still the grid from the start, a heading and one period: neither key counts as leaving the
    // field, so the typed 4 has not been acted on.
    EXPECT_EQ(window_->grid(Grid::Pattern)->gridRows(), 2);
    EXPECT_EQ(QApplication::focusWidget(), window_->field(Field::PatternLength));
    leave();
    EXPECT_EQ(window_->grid(Grid::Pattern)->gridRows(), 5);
}

TEST_F(Pattern, AmplitudeAloneChangesNothingUntilMuChanges)
{
    typeAndLeave(Field::PatternLength, "4");
    // The hand edit serves as a probe: a regeneration would overwrite 77, so its survival shows
    // that none ran.
    typeIntoCell(Grid::Pattern, 1, 2, "77");
    typeAndLeave(Field::Amplitude, "20");
    EXPECT_EQ(cell(Grid::Pattern, 1, 1), "150.00");
    EXPECT_EQ(cell(Grid::Pattern, 1, 2), "77");
    EXPECT_EQ(cell(Grid::Instance, 1, 1), "150.00");

    typeAndLeave(Field::MeanLevel, "100");  // the same text: a pass, no regeneration
    EXPECT_EQ(cell(Grid::Pattern, 1, 2), "77");
    // Equal in value to 100 but a different text, and the text is what decides. The regeneration
    // now picks up the amplitude of 20 left earlier, giving 100 + 20, 100, 100 - 20, 100.
    typeAndLeave(Field::MeanLevel, "100.0");
    const char* expected[] = {"120.00", "100.00", " 80.00", "100.00"};
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(cell(Grid::Pattern, 1, i), expected[i - 1]);
    EXPECT_EQ(cell(Grid::Instance, 3, 1), " 80.00");
    EXPECT_TRUE(errors_.empty());
}

// Tab through a field without typing, as a user moving on does.
class PassingThrough : public WindowTest, public ::testing::WithParamInterface<Field> {
protected:
    void tabThrough(Field field)
    {
        click(field);
        pressKey(Qt::Key_Tab);
        // Without this the focus could have stayed put, and the checks that follow would pass
        // although the field was never left.
        ASSERT_NE(QApplication::focusWidget(), window_->field(field));
    }
};

TEST_P(PassingThrough, KeepsAHandEditedPatternAndTypedRequirements)
{
    typeAndLeave(Field::PatternLength, "4");
    typeIntoCell(Grid::Pattern, 1, 2, "77");
    typeIntoCell(Grid::Instance, 5, 1, "55");
    leave();
    tabThrough(GetParam());
    EXPECT_EQ(cell(Grid::Pattern, 1, 2), "77");
    EXPECT_EQ(cell(Grid::Instance, 5, 1), "55");
    // Typing a text and typing the old one back is no change either.
    const QString original = QString::fromStdString(text(GetParam()));
    // The 5 is typed without leaving, so only the restored text is there to compare when the field
    // is left.
    typeInto(GetParam(), "5");
    typeAndLeave(GetParam(), original);
    EXPECT_EQ(cell(Grid::Pattern, 1, 2), "77");
    EXPECT_TRUE(errors_.empty());
}

TEST_P(PassingThrough, AChangedTextStillRegenerates)
{
    typeAndLeave(Field::PatternLength, "4");
    typeIntoCell(Grid::Pattern, 1, 2, "77");
    leave();
    // Each value differs from the one in force, 4 periods or a mean of 100, so leaving the field
    // has to replace the edited pattern.
    typeAndLeave(GetParam(), GetParam() == Field::PatternLength ? "3" : "90");
    EXPECT_NE(cell(Grid::Pattern, 1, 2), "77");
}

// Runs both parameterised tests once for N and once for mu, the two fields whose change
// regenerates the pattern.
INSTANTIATE_TEST_SUITE_P(NAndMu, PassingThrough, ::testing::Values(Field::PatternLength, Field::MeanLevel));

using Undo = WindowTest;

TEST_F(Undo, CtrlZRestoresTheGridsARegenerationReplacedAndRedoes)
{
    typeAndLeave(Field::PatternLength, "4");
    typeIntoCell(Grid::Pattern, 1, 2, "77");
    typeIntoCell(Grid::Instance, 5, 1, "55");
    leave();
    typeAndLeave(Field::PatternLength, "6");
    ASSERT_EQ(window_->grid(Grid::Pattern)->gridRows(), 7);
    // Makes sure the regeneration really replaced the typed requirement; otherwise finding 55
    // after the undo would prove nothing.
    ASSERT_NE(cell(Grid::Instance, 5, 1), "55");

    // Sent to whatever widget has the focus after the field was left, so the undo must work from
    // there. It has to bring back the grids, the field's text and the model together, or N would
    // disagree with the pattern shown.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window_->grid(Grid::Pattern)->gridRows(), 5);
    EXPECT_EQ(cell(Grid::Pattern, 1, 2), "77");
    EXPECT_EQ(cell(Grid::Instance, 5, 1), "55");
    EXPECT_EQ(text(Field::PatternLength), "4");
    EXPECT_EQ(model_->PatternLength, 4);

    // A second Ctrl+Z does not go further back: it swaps the regenerated six periods in again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window_->grid(Grid::Pattern)->gridRows(), 7);
    EXPECT_EQ(text(Field::PatternLength), "6");
    EXPECT_EQ(model_->PatternLength, 6);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(Undo, CtrlZRestoresTheRequirementsATChangeReplaced)
{
    typeIntoCell(Grid::Instance, 2, 1, "55");
    leave();
    typeAndLeave(Field::Horizon, "12");
    ASSERT_EQ(window_->grid(Grid::Instance)->gridCols(), 13);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window_->grid(Grid::Instance)->gridCols(), 11);
    EXPECT_EQ(cell(Grid::Instance, 2, 1), "55");
    EXPECT_EQ(text(Field::Horizon), "10");
    EXPECT_EQ(model_->Horizon, 10);
}

TEST_F(Undo, CtrlZInAFieldUndoesItsTypingFirst)
{
    typeAndLeave(Field::PatternLength, "4");
    typeInto(Field::OrderCost, "7");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(Field::OrderCost), "100");
    // Had the key undone the regeneration instead, the grid would be back at 2 rows.
    EXPECT_EQ(window_->grid(Grid::Pattern)->gridRows(), 5);
}

TEST_F(Pattern, LeavingTResizesTheInstance)
{
    typeAndLeave(Field::PatternLength, "4");
    typeAndLeave(Field::Horizon, "20");
    GridWidget* g = window_->grid(Grid::Instance);
    EXPECT_EQ(g->gridCols(), 21);
    EXPECT_EQ(g->gridColWidth(0), 80);
    // 650 / T - 1 = 31 pixels would cut the figures: the columns keep room for the widest
    // one the grid is meant for, and the grid scrolls sideways.
    const int widest = g->fontMetrics().horizontalAdvance(QStringLiteral("100000.00"));
    g->horizontalScrollBar()->setValue(0);
    EXPECT_GT(g->horizontalScrollBar()->maximum(), 0);
    for (int j = 1; j <= 20; ++j) {
        // Integer division gives 650 / 20 = 32, less 1 is 31. The comparison is strict so that the
        // widest figure has some room to spare.
        EXPECT_GT(g->gridColWidth(j), std::max(31, widest)) << "column " << j;
        EXPECT_EQ(g->gridColWidth(j), g->gridColWidth(1));
        EXPECT_EQ(cell(Grid::Instance, j, 0), heading(j));
        EXPECT_EQ(cell(Grid::Instance, j, 1), kFourPeriods[(j - 1) % 4]) << "column " << j;
    }
    EXPECT_EQ(model_->Horizon, 20);
}

TEST_F(Pattern, LeavingTCopiesHandEditsOfThePattern)
{
    typeAndLeave(Field::PatternLength, "4");
    typeIntoCell(Grid::Pattern, 1, 3, "60");
    typeAndLeave(Field::Horizon, "10");
    EXPECT_EQ(cell(Grid::Instance, 3, 1), " 60.00");
    // Periods 3 and 7 both take the third pattern entry, as (7 - 1) % 4 = 2, and the typed 60
    // arrives formatted. T was retyped with the value it already had.
    EXPECT_EQ(cell(Grid::Instance, 7, 1), " 60.00");
    // 650 / T - 1 = 64 pixels, unless the window's font needs more room for "100000.00".
    const GridWidget* g = window_->grid(Grid::Instance);
    const int widest = g->fontMetrics().horizontalAdvance(QStringLiteral("100000.00"));
    EXPECT_GT(g->minimumColWidth(), widest);
    EXPECT_EQ(g->gridColWidth(1), std::max(64, g->minimumColWidth()));
}

TEST_F(Pattern, TheSignalFiguresFollowThePatternAndSigma)
{
    EXPECT_EQ(text(Field::SignalStdev), "");  // at start, before any change
    typeAndLeave(Field::PatternLength, "4");
    // Standard deviation over all N periods, dividing by N: deviations 50, 0, -50, 0 give
    // sqrt(5000 / 4) = 35.36. The ratio below divides it by sigma: 35.36 / 50 = 0.71, and later
    // 35.36 / 25 = 1.41.
    EXPECT_EQ(text(Field::SignalStdev), "   35.36");
    EXPECT_EQ(text(Field::SignalToNoise), "    0.71");

    // Sigma is only typed here, not left, yet the ratio follows at once. Zero would divide by zero
    // and shows as INF.
    typeInto(Field::ForecastErrorSD, "0");
    EXPECT_EQ(text(Field::SignalStdev), "   35.36");
    EXPECT_EQ(text(Field::SignalToNoise), "INF");
    typeInto(Field::ForecastErrorSD, "25");
    EXPECT_EQ(text(Field::SignalToNoise), "    1.41");

    QTest::mouseClick(window_->grid(Grid::Pattern)->viewport(), Qt::LeftButton, {},
                      window_->grid(Grid::Pattern)->dataCellRect(1, 1).center());
    leave();
    EXPECT_EQ(text(Field::SignalStdev), "   35.36");
    EXPECT_TRUE(errors_.empty());
}

TEST_F(Pattern, AnEditOpenInACellIsCommittedBeforeSignalNoise)
{
    typeAndLeave(Field::PatternLength, "4");
    typeIntoCell(Grid::Pattern, 1, 3, "150");
    // The edit must still be open here, so that the click on the button is what commits it.
    ASSERT_TRUE(window_->grid(Grid::Pattern)->isEditing());
    click(Button::Eoq);  // leaving the grid for a button: the grid's handler runs first
    EXPECT_EQ(cell(Grid::Pattern, 1, 3), "150");
    // 150, 100, 150, 100 has mean 125 and deviates by 25 in each period. With A = 100 and h = 1
    // the order quantity is sqrt(2 * 100 * 125 / 1) = 158.11; the unedited mean of 100 would give
    // 141.42.
    EXPECT_EQ(text(Field::SignalStdev), "   25.00");
    EXPECT_EQ(text(Field::SignalToNoise), "    0.50");
    // EOQ then read the edited pattern: mean 125.
    EXPECT_EQ(text(Field::Spread), "  158.11");
}

TEST_F(Pattern, EachCellCommittedUpdatesTheSignal)
{
    typeAndLeave(Field::PatternLength, "4");
    typeIntoCell(Grid::Pattern, 1, 1, "10");
    typeIntoCell(Grid::Pattern, 1, 2, "20");  // moving on commits the first cell
    // Only the 10 counts so far: 10, 100, 50, 100 has mean 65 and sqrt(5700 / 4) = 37.75. Once the
    // 20 is committed too, the mean is 45 and the result sqrt(4900 / 4) = 35.00.
    EXPECT_EQ(text(Field::SignalStdev), "   37.75");
    leave();
    EXPECT_EQ(text(Field::SignalStdev), "   35.00");
    EXPECT_TRUE(errors_.empty());
}

TEST_F(Pattern, AMalformedFieldIsMarkedUntilItReadsAgain)
{
    FieldEdit* a = window_->field(Field::OrderCost);
    typeInto(Field::OrderCost, "12a");
    EXPECT_TRUE(a->isMarked());
    EXPECT_TRUE(a->property("malformed").toBool());
    // A decimal comma is refused, while a leading blank and an exponent, tried next, are accepted.
    typeInto(Field::OrderCost, "1,5");
    EXPECT_TRUE(a->isMarked());
    typeInto(Field::OrderCost, " 12");
    EXPECT_FALSE(a->isMarked());
    typeInto(Field::OrderCost, "1.5e2");
    EXPECT_FALSE(a->isMarked());
    typeInto(Field::OrderCost, "");
    EXPECT_TRUE(a->isMarked());  // an empty text is not a number either

    // An integer field wants a whole number.
    typeAndLeave(Field::RunLength, "1.5");
    EXPECT_TRUE(window_->field(Field::RunLength)->isMarked());
    typeAndLeave(Field::RunLength, "2000");
    EXPECT_FALSE(window_->field(Field::RunLength)->isMarked());

    // File names are not numbers.
    typeInto(Field::InputFile, "in.dat");
    EXPECT_FALSE(window_->field(Field::InputFile)->isMarked());
    EXPECT_TRUE(errors_.empty());
}

TEST_F(Pattern, AMalformedFieldIsFramedInRed)
{
    FieldEdit* a = window_->field(Field::OrderCost);
    // Renders the widget and counts pure red pixels along row 1, just inside the top edge, where
    // the frame's upper side runs. A frame fills most of that row, hence the threshold of half the
    // width.
    auto redPixels = [a] {
        const QImage image = a->grab().toImage();
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, 1) == QColor(Qt::red);
        return count;
    };
    EXPECT_EQ(redPixels(), 0);
    typeInto(Field::OrderCost, "abc");
    EXPECT_GT(redPixels(), a->width() / 2);
    typeInto(Field::OrderCost, "100");
    EXPECT_EQ(redPixels(), 0);
}

TEST_F(Pattern, AMalformedCellIsFramedInRed)
{
    GridWidget* g = window_->grid(Grid::Pattern);
    auto redPixels = [g] {
        const QRect rect = g->dataCellRect(1, 1);
        const QImage image = g->viewport()->grab(rect).toImage();
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, 1) == QColor(Qt::red);
        return count;
    };
    EXPECT_EQ(redPixels(), 0);
    typeIntoCell(Grid::Pattern, 1, 1, "x1");
    // Commits the text and closes the editor, so that the picture shows the cell itself.
    pressKey(Qt::Key_Return);
    EXPECT_GT(redPixels(), 10);
}

TEST_F(Pattern, OnlyCellsThatCommandsReadAreFramed)
{
    GridWidget* g = window_->grid(Grid::Instance);
    auto framed = [g](int col, int row) {
        const QImage image = g->viewport()->grab(g->dataCellRect(col, row)).toImage();
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, 1) == QColor(Qt::red);
        return count > 5;
    };
    // The result rows are empty until Run instance fills them: they are never read.
    EXPECT_EQ(cell(Grid::Instance, 2, 2), "");
    EXPECT_FALSE(framed(2, 2));
    EXPECT_FALSE(framed(2, 1));
    typeIntoCell(Grid::Instance, 2, 1, "7");
    // Deletes the 7 just typed, so Return commits an empty text. Empty alone does not earn a
    // frame: the result cell checked above is empty too, but no command reads it.
    pressKey(Qt::Key_Backspace);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(cell(Grid::Instance, 2, 1), "");
    EXPECT_TRUE(framed(2, 1));  // an emptied requirement is
}

}  // namespace
