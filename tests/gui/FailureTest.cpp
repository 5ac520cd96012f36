// A failed command: its message is shown, what it wrote before the failure stays, and the
// window goes on working.
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "WindowTestBase.h"
#include "app/InputFields.h"

namespace {

using Failures = WindowTest;

TEST_F(Failures, EoqWithoutHoldingCostReportsDivisionByZero)
{
    click(Button::Eoq);
    ASSERT_TRUE(errors_.empty());
    const long double spread = model_->OrderSpread;

    typeAndLeave(Field::HoldingCost, "0");
    click(Button::Eoq);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], "Division by zero");
    // Read before the failure: kept. Computed after it: unchanged.
    EXPECT_EQ(model_->HoldingCost, 0);
    EXPECT_EQ(model_->OrderSpread, spread);
    EXPECT_EQ(text(Field::Spread), "  141.42");
    EXPECT_EQ(text(Field::HoldingCost), "0");

    // Still usable.
    typeAndLeave(Field::HoldingCost, "4");
    click(Button::Eoq);
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_EQ(text(Field::Spread), "   70.71");
    typeAndLeave(Field::PatternLength, "4");
    EXPECT_EQ(cell(Grid::Pattern, 1, 3), " 50.00");
}

TEST_F(Failures, WhatInitiateWroteBeforeFailingStays)
{
    typeAndLeave(Field::Horizon, "0");
    ASSERT_EQ(errors_.size(), 1u);
    typeAndLeave(Field::PatternLength, "4");
    ASSERT_EQ(errors_.size(), 2u);
    // The pattern grid was filled before T was found wrong.
    EXPECT_EQ(window_->grid(Grid::Pattern)->gridRows(), 5);
    EXPECT_EQ(cell(Grid::Pattern, 1, 3), " 50.00");
    EXPECT_EQ(model_->PatternLength, 4);

    typeAndLeave(Field::Horizon, "10");
    EXPECT_EQ(errors_.size(), 2u);
    EXPECT_EQ(cell(Grid::Instance, 3, 1), " 50.00");
}

TEST_F(Failures, TextThatIsNotANumberFailsTheCommandAndStaysMarked)
{
    typeAndLeave(Field::OrderCost, "abc");
    EXPECT_TRUE(errors_.empty());  // leaving A reads nothing
    click(Button::Eoq);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], "A: \"abc\" is not a number");
    EXPECT_EQ(text(Field::Spread), "141");
    EXPECT_TRUE(window_->field(Field::OrderCost)->isMarked());
}

// The window's own error box, closed by the user as soon as it shows.
class ErrorBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QObject::connect(&closer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown << box->windowTitle() + ": " + box->text();
                box->accept();
            }
        });
        closer.start(20);
    }

    void typeAndLeave(QLineEdit* field, const char* text, QWidget* to)
    {
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        QTest::mouseClick(to, Qt::LeftButton);
    }

    // What the window manager does when a message box closes.
    void reactivate()
    {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    std::unique_ptr<ModelState> model = std::make_unique<ModelState>();
    MainWindow window{*model};
    QStringList shown;
    QTimer closer;
};

TEST_F(ErrorBox, ShowsTheMessageOfAFailedButtonAndTheWindowStaysUsable)
{
    QLineEdit* h = window.field(Field::HoldingCost);
    QTest::mouseClick(h, Qt::LeftButton);
    QTest::keyClick(h, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(h, "0");
    QTest::mouseClick(window.button(Button::Eoq), Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], "TORIX: Division by zero");

    QTest::mouseClick(h, Qt::LeftButton);
    QTest::keyClick(h, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(h, "1");
    QTest::mouseClick(window.button(Button::Eoq), Qt::LeftButton);
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(window.field(Field::Spread)->text(), "  141.42");
    EXPECT_TRUE(window.isVisible());
}

TEST_F(ErrorBox, ShowsTheMessageOfAFailedLeaveOnceAndFocusGoesOn)
{
    QLineEdit* n = window.field(Field::PatternLength);
    QLineEdit* t = window.field(Field::Horizon);
    typeAndLeave(t, "0", n);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("TORIX: "));
    // The box took the focus and gave it back: no handler ran for that.
    reactivate();
    EXPECT_EQ(QApplication::focusWidget(), n);
    EXPECT_EQ(shown.size(), 1);

    typeAndLeave(n, "4", window.field(Field::InputFile));
    EXPECT_EQ(shown.size(), 2);
    reactivate();
    EXPECT_EQ(window.grid(Grid::Pattern)->gridRows(), 5);
    typeAndLeave(t, "10", n);
    EXPECT_EQ(shown.size(), 2);
    EXPECT_EQ(window.grid(Grid::Instance)->cellText(3, 1), " 50.00");
}

}  // namespace

// Hostile texts typed into the window's fields: each a message naming the field by its caption
// (or the inputs the economic order quantity refuses), none a crash, a NaN figure or an unnamed
// arithmetic fault; the window goes on working.
TEST_F(Failures, HostileTextsAreMessagesNamingTheField)
{
    struct Case {
        Field field;
        const char* text;
        ControlRole command;
        const char* message;
    };
    const Case cases[] = {
        {Field::OrderCost, "nan", Button::Run, "A: \"nan\" is not a number"},
        {Field::HoldingCost, "inf", Button::Run, "h: \"inf\" is not a number"},
        {Field::PenaltyCost, "-Infinity", Button::Optimize, "p: \"-Infinity\" is not a number"},
        {Field::ForecastErrorSD, "1e5000", Button::Run, "\u03c3: \"1e5000\" is not a number"},
        {Field::SafetyStock, "NaN", Button::Run, "Safety stock: \"NaN\" is not a number"},
        {Field::Spread, "0x10", Button::Run, "S-s: \"0x10\" is not a number"},
        {Field::RunLength, "99999999999", Button::Run, "Run length: 99999999999 is out of range"},
        {Field::LeadTime, "1.5", Button::Run, "L: \"1.5\" is not a whole number"},
        {Field::OrderCost, "-100", Button::Run, "A = -100.00, h = 1.00 and the mean demand D = 100.00"},
        {Field::HoldingCost, "-1", Button::Optimize, "h = -1.00"},
        {Field::OrderCost, "-5", Button::RunInstance, "A = -5.00"},
        {Field::OrderCost, "-5", Button::Eoq, "A = -5.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        typeAndLeave(c.field, QString::fromUtf8(c.text));
        errors_.clear();
        click(c.command);
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find(c.message), std::string::npos) << errors_[0];
        EXPECT_EQ(errors_[0].find("Invalid floating point"), std::string::npos) << errors_[0];
        typeAndLeave(c.field, QString::fromUtf8(std::string(ParameterOf(c.field)->defaultText).c_str()));
    }
    typeAndLeave(Field::RunLength, "1000");
    errors_.clear();
    click(Button::Run);
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(text(Field::AverageTotalCost).find("nan"), std::string::npos);
}
