// A failed command: its message is shown, what it wrote before the failure stays, and the
// window goes on working.
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "WindowTestBase.h"

namespace {

using Failures = WindowTest;

TEST_F(Failures, EoqWithoutHoldingCostReportsDivisionByZero)
{
    click("Button3");
    ASSERT_TRUE(errors_.empty());
    const long double spread = model_->OrderSpread;

    typeAndLeave("Edit2", "0");
    click("Button3");
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], "Division by zero");
    // Read before the failure: kept. Computed after it: unchanged.
    EXPECT_EQ(model_->HoldingCost, 0);
    EXPECT_EQ(model_->OrderSpread, spread);
    EXPECT_EQ(text("Edit12"), "  141.42");
    EXPECT_EQ(text("Edit2"), "0");

    // Still usable.
    typeAndLeave("Edit2", "4");
    click("Button3");
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_EQ(text("Edit12"), "   70.71");
    typeAndLeave("Edit4", "4");
    EXPECT_EQ(cell("StringGrid1", 1, 3), " 50.00");
}

TEST_F(Failures, WhatInitiateWroteBeforeFailingStays)
{
    typeAndLeave("Edit7", "0");
    ASSERT_EQ(errors_.size(), 1u);
    typeAndLeave("Edit4", "4");
    ASSERT_EQ(errors_.size(), 2u);
    // The pattern grid was filled before T was found wrong.
    EXPECT_EQ(window_->grid("StringGrid1")->gridRows(), 5);
    EXPECT_EQ(cell("StringGrid1", 1, 3), " 50.00");
    EXPECT_EQ(model_->PatternLength, 4);

    typeAndLeave("Edit7", "10");
    EXPECT_EQ(errors_.size(), 2u);
    EXPECT_EQ(cell("StringGrid2", 3, 1), " 50.00");
}

TEST_F(Failures, TextThatIsNotANumberGivesNoMessage)
{
    typeAndLeave("Edit1", "abc");
    click("Button3");
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(text("Edit12"), "    0.00");
    EXPECT_TRUE(window_->field("Edit1")->isMarked());
}

// The window's own error box, closed as a user would close it.
TEST(ErrorBox, ShowsTheMessageAndTheWindowStaysUsable)
{
    auto model = std::make_unique<ModelState>();
    MainWindow window(*model);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QStringList shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->windowTitle() + ": " + box->text();
            box->accept();
        }
    });
    closer.start(20);

    QLineEdit* h = window.field("Edit2");
    QTest::mouseClick(h, Qt::LeftButton);
    QTest::keyClick(h, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(h, "0");
    QTest::mouseClick(window.button("Button3"), Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], "TORIX: Division by zero");

    QTest::mouseClick(h, Qt::LeftButton);
    QTest::keyClick(h, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(h, "1");
    QTest::mouseClick(window.button("Button3"), Qt::LeftButton);
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(window.field("Edit12")->text(), "  141.42");
    EXPECT_TRUE(window.isVisible());
}

}  // namespace
