// The window on the screen it is started on, run once per screen and scale: TORIX_SCREEN
// gives the screen's pixels and the scale ("1280x800@1.5"), made on Qt's offscreen
// platform with QT_SCALE_FACTOR. Whatever the screen, the window starts within it, and
// every control can be scrolled to, seen whole and clicked, or reached with Tab.
#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "WindowTestBase.h"

namespace {

struct ScreenGiven {
    QSize pixels;
    double scale = 1;
};

ScreenGiven GivenScreen()
{
    const QString given = qEnvironmentVariable("TORIX_SCREEN", QStringLiteral("1920x1080@1"));
    const QStringList parts = given.split('@');
    const QStringList pixels = parts[0].split('x');
    return {QSize(pixels[0].toInt(), pixels.value(1).toInt()), parts.value(1).toDouble()};
}

// The application on the screen given, described in a configuration file of the offscreen
// platform, before Qt reads its environment.
class ScreenEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        const ScreenGiven screen = GivenScreen();
        QFile config(dir_.filePath(QStringLiteral("screen.json")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral("{\"screens\": [{\"name\": \"Screen\", \"x\": 0, \"y\": 0, \"width\": %1, "
                                    "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                         .arg(screen.pixels.width())
                         .arg(screen.pixels.height())
                         .toUtf8());
        config.close();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.fileName()).toUtf8());
        qputenv("QT_SCALE_FACTOR", QByteArray::number(screen.scale));
        app_ = std::make_unique<QApplication>(argc_, argv_);
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void TearDown() override { app_.reset(); }

private:
    QTemporaryDir dir_;
    int argc_ = 1;
    char name_[17] = "gui_screen_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const kScreen = ::testing::AddGlobalTestEnvironment(new ScreenEnvironment);

using Screen = WindowTest;

// Whether `widget` is shown whole in the scroll area's viewport and is what a click at its
// middle reaches.
::testing::AssertionResult InView(const MainWindow& window, QWidget* widget)
{
    QWidget* viewport = window.scrollArea()->viewport();
    const QRect shown(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
    if (!viewport->rect().contains(shown))
        return ::testing::AssertionFailure() << "outside the view: at " << shown.x() << "," << shown.y() << " of "
                                             << viewport->width() << "x" << viewport->height();
    const QPoint middle = widget->mapTo(&window, widget->rect().center());
    QWidget* hit = window.childAt(middle);
    if (hit != widget && !widget->isAncestorOf(hit))
        return ::testing::AssertionFailure() << "covered";
    return ::testing::AssertionSuccess();
}

// Drags the scroll bars so that `widget` sits in the middle of the view, as far as they go.
void ScrollTo(const MainWindow& window, QWidget* widget)
{
    const QPoint at = widget->mapTo(window.canvas(), QPoint(0, 0));
    const QSize view = window.scrollArea()->viewport()->size();
    window.scrollArea()->horizontalScrollBar()->setValue(at.x() - (view.width() - widget->width()) / 2);
    window.scrollArea()->verticalScrollBar()->setValue(at.y() - (view.height() - widget->height()) / 2);
}

TEST_F(Screen, IsTheOneThisRunWasGiven)
{
    const ScreenGiven given = GivenScreen();
    const QScreen* screen = window_->screen();
    EXPECT_EQ(screen->devicePixelRatio(), given.scale);
    // Qt rounds the logical size either way.
    EXPECT_NEAR(screen->size().width(), given.pixels.width() / given.scale, 1);
    EXPECT_NEAR(screen->size().height(), given.pixels.height() / given.scale, 1);
}

TEST_F(Screen, TheWindowStartsWithinTheScreenAndAtItsDesignedSizeWhereItFits)
{
    const QRect room = window_->screen()->availableGeometry();
    const QRect frame = window_->frameGeometry();
    EXPECT_TRUE(room.contains(frame)) << frame.width() << "x" << frame.height() << " in " << room.width() << "x"
                                      << room.height();
    const int menus = window_->canvas()->mapTo(window_.get(), QPoint(0, 0)).y();
    if (room.width() >= 1002 + 40 && room.height() >= 606 + menus + 40) {
        EXPECT_EQ(window_->size(), QSize(1002, 606 + menus));
        EXPECT_FALSE(window_->scrollArea()->verticalScrollBar()->isVisible());
        EXPECT_FALSE(window_->scrollArea()->horizontalScrollBar()->isVisible());
    }
}

TEST_F(Screen, EveryControlScrollsIntoViewWholeAndTakesAClick)
{
    for (const ControlSpec& entry : WindowControls()) {
        if (!entry.visible || entry.kind == ControlKind::Panel)
            continue;
        SCOPED_TRACE(std::string(entry.designerName));
        QWidget* widget = window_->control(entry.designerName);
        ScrollTo(*window_, widget);
        EXPECT_TRUE(InView(*window_, widget));
    }
    // A click reaches the last button of the bottom row, wherever the view stands.
    ScrollTo(*window_, window_->button(Button::RunInstance));
    typeAndLeave(Field::Horizon, "12");
    click(Button::RunInstance);
    EXPECT_TRUE(errors_.empty());
    EXPECT_FALSE(text(Field::PlanTotalCost).empty());
}

TEST_F(Screen, TabBringsEachControlItReachesIntoView)
{
    window_->field(Field::OrderCost)->setFocus(Qt::TabFocusReason);
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    int reached = 0;
    do {
        QWidget* now = QApplication::focusWidget();
        if (window_->canvas()->isAncestorOf(now)) {
            SCOPED_TRACE(now->objectName().toStdString());
            EXPECT_TRUE(InView(*window_, now));
            ++reached;
        }
        QTest::keyClick(now, Qt::Key_Tab);
    } while (QApplication::focusWidget() != first && reached < 200);
    EXPECT_GT(reached, 20);
    EXPECT_LT(reached, 200);
}

}  // namespace
