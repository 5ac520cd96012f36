// The window at start: caption, size, every control at its place with its text and hint,
// the grids' fixed cells and sizes, the defaults.
#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include "WindowTestBase.h"
#include "app/WindowLayout.h"

namespace {

// A string_view need not end in a null character, so its length is passed along.
QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Tries the widget classes that carry a text one after the other; qobject_cast gives null for a
// class that does not match. A widget of none of these classes yields an empty string, which then
// has to equal the text in the layout table.
QString CaptionOf(const QWidget* widget)
{
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* box = qobject_cast<const QGroupBox*>(widget))
        return box->title();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    return {};
}

// What hovering shows over a widget: the text of the tooltip that appears, if any.
QString HoverText(QWidget* widget, QPoint pos)
{
    // The tooltip is shared by the whole application, so one left from an earlier hover is sent
    // away before the new one is asked for.
    QToolTip::hideText();
    // The event needs the position twice, in the widget's own coordinates and on the screen.
    // sendEvent delivers it at once, so the event can live on the stack and be asked right
    // afterwards whether it was accepted.
    QHelpEvent event(QEvent::ToolTip, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &event);
    // A widget without a shown hint leaves the event to the window, which has none either.
    return event.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
}

QString HoverText(QWidget* widget)
{
    return HoverText(widget, widget->rect().center());
}

// The widget a role addresses in the window; none for a control without a role.
QWidget* WidgetOfRole(const MainWindow& window, const ControlRole& role)
{
    // A visitor with one overload for each kind of role. std::visit demands a match for every
    // alternative, so a new kind added to ControlRole does not compile here until it gets its own
    // line.
    struct {
        const MainWindow& w;
        QWidget* operator()(std::monostate) const { return nullptr; }
        QWidget* operator()(Field f) const { return w.field(f); }
        QWidget* operator()(Grid g) const { return w.grid(g); }
        QWidget* operator()(PolicyList l) const { return w.policyList(l); }
        QWidget* operator()(Button b) const { return w.button(b); }
    } widgetOf{window};
    return std::visit(widgetOf, role);
}

using Layout = WindowTest;

// The canvas keeps one fixed size, with minimum and maximum equal, while the window around it may
// be smaller. The test sizes the window first so that the canvas just fits, then below that, and
// expects scroll bars only in the second case.
TEST_F(Layout, WindowCaptionAndDesignedClientAreaThatScrollsWhenTheWindowIsSmaller)
{
    EXPECT_EQ(window_->windowTitle(), "TORIX");
    // At start the first field has the focus, not the scroll area around the controls.
    EXPECT_EQ(QApplication::focusWidget(), window_->field(Field::OrderCost));
    QWidget* canvas = window_->canvas();
    EXPECT_EQ(canvas->size(), QSize(1002, 606));
    EXPECT_EQ(canvas->minimumSize(), canvas->maximumSize());
    // The window itself can be resized; the controls keep their places and scroll.
    EXPECT_LT(window_->minimumSize().width(), 1002);
    EXPECT_LT(window_->minimumSize().height(), 606);
    QScrollArea* scroll = window_->scrollArea();
    // mapTo gives the height taken up above the canvas inside the window. Adding it to 606 leaves
    // the viewport exactly the canvas's size, the smallest at which no scroll bar is needed.
    window_->resize(1002, 606 + canvas->mapTo(window_.get(), QPoint(0, 0)).y());
    // The layout takes over a new size while events are handled, so they are processed before the
    // viewport and scroll bars are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(scroll->viewport()->size(), QSize(1002, 606));
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    window_->resize(600, 400);
    QCoreApplication::processEvents();
    EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    // Shrinking the window must not squeeze the canvas, or the controls would lose their places.
    EXPECT_EQ(canvas->size(), QSize(1002, 606));
}

TEST_F(Layout, EveryControlAtItsPlaceWithItsTextAndHint)
{
    // Goes through the same table the window is built from, so it shows that the window follows
    // the table, whatever the table says.
    for (const ControlSpec& entry : WindowControls()) {
        SCOPED_TRACE(std::string(entry.designerName));
        auto* widget = window_->findChild<QWidget*>(Q(entry.designerName));
        ASSERT_NE(widget, nullptr);
        // The lookup by object name and the window's own lookup must reach the same widget, not
        // two of the same name.
        EXPECT_EQ(widget, window_->control(entry.designerName));
        // A control without a role is left out, because WidgetOfRole gives null for it and the
        // comparison would fail.
        if (!std::holds_alternative<std::monostate>(entry.role)) {
            EXPECT_EQ(widget, WidgetOfRole(*window_, entry.role));
        }
        // The geometry is relative to the parent, so the table's places hold only for direct
        // children of the canvas.
        EXPECT_EQ(widget->parentWidget(), window_->canvas());
        EXPECT_EQ(widget->geometry(), QRect(entry.left, entry.top, entry.width, entry.height));
        // isVisible is true only when the parents are shown too, so this needs a window that is
        // already on the screen.
        EXPECT_EQ(widget->isVisible(), entry.visible);
        // CaptionOf has no case for grids; their texts are checked cell by cell in the tests
        // further down.
        if (entry.kind != ControlKind::Grid) {
            EXPECT_EQ(CaptionOf(widget), Q(entry.text));
        }
        // The property holds the hint even where the tooltip leaves it out. The checks below use
        // hintShown to tell the two cases apart.
        EXPECT_EQ(widget->property("hint").toString(), Q(entry.hint));
        if (entry.kind == ControlKind::Edit) {
            // A field says what it is, then shows its own hint as the other controls do.
            const QStringList lines = widget->toolTip().split('\n');
            // split returns at least one entry even for an empty tooltip, so lines[0] exists and a
            // missing meaning fails here without an index out of range.
            EXPECT_FALSE(lines[0].isEmpty());
            EXPECT_EQ(lines.size() > 1 ? lines[1] : QString(), entry.hintShown ? Q(entry.hint) : QString());
        } else {
            EXPECT_EQ(widget->toolTip(), entry.hintShown ? Q(entry.hint) : QString());
        }
    }
}

// A sample of the designed window written out from the design itself, not from the layout
// table the window is built from: each control's place, size and text as the design gives them.
TEST_F(Layout, ControlsStandWhereTheDesignPutsThem)
{
    struct Designed {
        const char* name;
        QRect place;
        const char* text;
    };
    // Each rectangle is left, top, width, height on the canvas: Edit1 starts at 56, 53 and is 65
    // wide and 21 high. The empty texts belong to fields that stay blank until a command has
    // written its result.
    const Designed designed[] = {
        {"StaticText1", {56, 29, 65, 17}, "A"},         {"Edit1", {56, 53, 65, 21}, "100"},
        {"Edit4", {287, 52, 65, 21}, "1"},              {"StaticText26", {376, 85, 65, 17}, "% amplitude"},
        {"Edit13", {48, 279, 65, 21}, "3"},             {"StaticText29", {119, 306, 65, 18}, "ST-st"},
        {"Edit28", {119, 329, 65, 21}, "1.41"},         {"StaticText16", {463, 251, 65, 18}, "s"},
        {"Edit6", {533, 274, 65, 21}, "200"},           {"StaticText10", {615, 146, 65, 17}, "P{X>=0}"},
        {"Edit9", {615, 169, 65, 21}, ""},              {"StaticText15", {615, 206, 65, 17}, "MOQ"},
        {"StaticText11", {728, 31, 65, 17}, "Total Cost"}, {"StaticText27", {728, 146, 65, 17}, "Penalty Cost"},
        {"Edit26", {728, 169, 65, 21}, ""},
    };
    for (const Designed& d : designed) {
        SCOPED_TRACE(d.name);
        auto* widget = window_->findChild<QWidget*>(QString::fromUtf8(d.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), d.place);
        EXPECT_EQ(CaptionOf(widget), QString::fromUtf8(d.text));
    }
}

TEST_F(Layout, StartShowsEveryDefaultTextAndEmptyResults)
{
    const std::pair<Field, const char*> defaults[] = {
        {Field::OrderCost, "100"},      {Field::HoldingCost, "1"},     {Field::PenaltyCost, "19"},
        {Field::PatternLength, "1"},    {Field::ForecastErrorSD, "50"}, {Field::MeanLevel, "100"},
        {Field::Amplitude, "50"},       {Field::LeadTime, "3"},         {Field::Spread, "141"},
        {Field::TimeSpread, "1.41"},    {Field::Horizon, "10"},         {Field::SafetyStock, "200"},
        {Field::RunLength, "100000"},   {Field::InputFile, "Input.dat"}, {Field::OutputFile, "Output.xla"}};
    for (const auto& [field, value] : defaults)
        EXPECT_EQ(text(field), value) << field;
    // These fields are filled by commands, so a text in one of them at start would look like the
    // result of a run that never took place.
    for (const Field field : {Field::NonStockoutProbability, Field::AverageTotalCost, Field::AverageHoldingCost,
                              Field::MeanOrderQuantity, Field::ReorderLevel, Field::SignalStdev, Field::SignalToNoise,
                              Field::AveragePenaltyCost, Field::AverageOrderCost, Field::PlanTotalCost,
                              Field::PlanHoldingCost, Field::PlanOrderCost, Field::EoqCost})
        EXPECT_EQ(text(field), "") << field;
    // The defaults must pass the fields' own checks, or the window would open with marks on values
    // the user never typed.
    for (const Field field : {Field::OrderCost, Field::PatternLength, Field::RunLength, Field::InputFile})
        EXPECT_FALSE(window_->field(field)->isMarked()) << field;
}

TEST_F(Layout, PatternGridHasOneDataRowOfTheMeanLevel)
{
    GridWidget* g = window_->grid(Grid::Pattern);
    // Rows and columns are counted with the fixed ones: a pattern length of 1 gives the heading
    // row and one data row.
    EXPECT_EQ(g->gridRows(), 2);
    EXPECT_EQ(g->gridCols(), 2);
    EXPECT_EQ(cell(Grid::Pattern, 0, 0), "t");
    // cell takes the column first and then the row, so (1, 0) is the heading of the second column
    // and (0, 1) the first period's label.
    EXPECT_EQ(cell(Grid::Pattern, 1, 0), "at");
    EXPECT_EQ(cell(Grid::Pattern, 0, 1), " 1");
    EXPECT_EQ(cell(Grid::Pattern, 1, 1), "100.00");
    EXPECT_EQ(g->gridColWidth(0), 50);
    EXPECT_EQ(g->gridColWidth(1), 50);
    // Row 0 here is the first data row. The fixed row is a header of its own and is measured
    // separately on the next line.
    EXPECT_EQ(g->rowHeight(0), 24);
    EXPECT_EQ(g->horizontalHeader()->height(), 24);
}

TEST_F(Layout, InstanceGridHasTenDataColumnsOfTheMeanLevel)
{
    GridWidget* g = window_->grid(Grid::Instance);
    // The default horizon of 10 gives ten data columns, and the column of labels makes eleven.
    EXPECT_EQ(g->gridCols(), 11);
    EXPECT_EQ(g->gridRows(), 5);
    EXPECT_EQ(g->gridColWidth(0), 80);
    const char* labels[] = {"t", "Requirements", "Order qty", "Start inv", "End Inv"};
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(cell(Grid::Instance, 0, row), labels[row]);
    for (int col = 1; col <= 10; ++col) {
        EXPECT_EQ(cell(Grid::Instance, col, 0), heading(col));
        EXPECT_EQ(cell(Grid::Instance, col, 1), "100.00");
        // Order quantities stay empty until an algorithm has been run on the instance; only the
        // requirements are filled in beforehand.
        EXPECT_EQ(cell(Grid::Instance, col, 2), "");
    }
}

TEST_F(Layout, OnlyDataCellsAreEditable)
{
    GridWidget* g = window_->grid(Grid::Instance);
    // The fixed row and column are the headers, outside the editable cells.
    EXPECT_TRUE(g->horizontalHeader()->isVisible());
    EXPECT_TRUE(g->verticalHeader()->isVisible());
    EXPECT_EQ(g->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    QHeaderView* fixedColumn = g->verticalHeader();
    // Clicks the fixed column beside the second data row, 10 pixels inside its section. The click
    // may move the focus or the selection, but must not open an editor on the label.
    QTest::mouseClick(fixedColumn->viewport(), Qt::LeftButton, {},
                      QPoint(10, fixedColumn->sectionViewportPosition(1) + 10));
    // The 7 goes to whatever has the focus after the click. Should that open an editor on a data
    // cell, Escape drops it again, and the loops below look for the 7 in every fixed cell.
    QTest::keyClick(QApplication::focusWidget(), '7');
    pressKey(Qt::Key_Escape);
    for (int row = 0; row < 5; ++row)
        EXPECT_NE(cell(Grid::Instance, 0, row), "7");
    for (int col = 1; col <= 10; ++col)
        EXPECT_NE(cell(Grid::Instance, col, 0), "7");
    // item counts data cells only, so (0, 0) is the cell that the test helpers call column 1, row
    // 1.
    EXPECT_TRUE(g->item(0, 0)->flags() & Qt::ItemIsEditable);

    // The counterpart to the fixed cells: the order quantity of period 3 takes typed text, and
    // Return commits it.
    typeIntoCell(Grid::Instance, 3, 2, "77");
    pressKey(Qt::Key_Return);
    EXPECT_EQ(cell(Grid::Instance, 3, 2), "77");
}

TEST_F(Layout, PolicyListsWithTheFirstItemSelected)
{
    // The two lists agree only in their first three entries. Index 3 is Least Unit Cost in the
    // long-run list but EOQ in the instance list, so an index means nothing without its list.
    const char* items1[] = {"Wagner-Whitin",   "Silver-Meal",           "(s,S)",
                            "Least Unit Cost", "Part-Period Balancing", "(st,ST)"};
    const char* items2[] = {"Wagner-Whitin", "Silver-Meal",     "(s,S)",
                            "EOQ",           "Least Unit Cost", "Part-Period Balancing"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(window_->policyList(PolicyList::LongRun)->item(i)->text(), items1[i]);
        EXPECT_EQ(window_->policyList(PolicyList::Instance)->item(i)->text(), items2[i]);
        EXPECT_TRUE(window_->policyList(PolicyList::LongRun)->item(i)->isVisible());
    }
    EXPECT_EQ(window_->policyList(PolicyList::LongRun)->itemIndex(), 0);
    EXPECT_EQ(window_->policyList(PolicyList::Instance)->itemIndex(), 0);
    // The two lists keep separate selections: choosing item 4 in one leaves the other at 0.
    selectItem(PolicyList::Instance, 4);
    EXPECT_EQ(window_->policyList(PolicyList::Instance)->itemIndex(), 4);
    EXPECT_EQ(window_->policyList(PolicyList::LongRun)->itemIndex(), 0);
}

TEST_F(Layout, FontsLabelsAndGreekLetters)
{
    EXPECT_EQ(window_->font().pointSize(), 8);
    EXPECT_EQ(window_->font().styleHint(), QFont::SansSerif);
    // The panel's bold font must not pass to the other controls, so a label and a list are checked
    // beside it.
    EXPECT_TRUE(window_->control("Panel1")->font().bold());
    EXPECT_FALSE(window_->control("StaticText1")->font().bold());
    EXPECT_FALSE(window_->policyList(PolicyList::LongRun)->font().bold());

    auto* sigma = qobject_cast<QLabel*>(window_->control("StaticText5"));
    auto* mu = qobject_cast<QLabel*>(window_->control("StaticText25"));
    ASSERT_TRUE(sigma && mu);
    EXPECT_EQ(sigma->text(), QString(QChar(0x03C3)));
    EXPECT_EQ(mu->text(), QString(QChar(0x03BC)));
    // A label keeps its text even if the font cannot draw it, so the font itself is asked whether
    // it has the Greek letter.
    EXPECT_TRUE(QFontMetrics(sigma->font()).inFont(QChar(0x03C3)));
    EXPECT_TRUE(QFontMetrics(mu->font()).inFont(QChar(0x03BC)));

    for (const ControlSpec& entry : WindowControls()) {
        if (entry.kind != ControlKind::Label)
            continue;
        auto* label = qobject_cast<QLabel*>(window_->control(entry.designerName));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->alignment(), Qt::AlignCenter) << entry.designerName;
        EXPECT_EQ(label->frameShadow(), QFrame::Sunken) << entry.designerName;
        // The sunken shadow of the line above draws nothing without a frame shape, so both have to
        // be set for the border to show.
        EXPECT_NE(label->frameShape(), QFrame::NoFrame) << entry.designerName;
    }
}

TEST_F(Layout, HintsShowOnHoverExceptThoseKeptHidden)
{
    EXPECT_EQ(HoverText(window_->control("StaticText1")), "Fixed order cost");
    EXPECT_EQ(HoverText(window_->control("StaticText23")), "Quotient of ");
    // A field says what it is first, then its own hint.
    EXPECT_TRUE(HoverText(window_->field(Field::SignalToNoise))
                    .endsWith("\nQuotient of standard deviation of cyclic demand pattern and standard deviation of "
                              "forecast error"));
    EXPECT_EQ(HoverText(window_->grid(Grid::Instance)), "Define deterministic ELSP problem");
    // The cells lie on the grid's viewport, a widget of its own with its own coordinates. Hovering
    // over a cell therefore has to be sent there and must still bring up the grid's hint.
    GridWidget* instance = window_->grid(Grid::Instance);
    EXPECT_EQ(HoverText(instance->viewport(), instance->dataCellRect(2, 1).center()),
              "Define deterministic ELSP problem");
    // The header has a viewport of its own too, so it is tried separately from the cells.
    EXPECT_EQ(HoverText(instance->horizontalHeader()->viewport(), QPoint(30, 10)),
              "Define deterministic ELSP problem");
    GridWidget* pattern = window_->grid(Grid::Pattern);
    // The pattern grid's hint is not to be shown, so hovering over its cells gives nothing.
    EXPECT_EQ(HoverText(pattern->viewport(), pattern->dataCellRect(1, 1).center()), "");
    EXPECT_EQ(HoverText(window_->button(Button::RunInstance)), "Apply algorithm selected to ELSP ");
    EXPECT_EQ(HoverText(window_->button(Button::Close)), "Close TORIX");
    // These fields keep their hints hidden; they say what they are and in which unit.
    const std::pair<Field, const char*> units[] = {{Field::ForecastErrorSD, "units of demand per period"},
                                                   {Field::MeanLevel, "units of demand per period"},
                                                   {Field::Amplitude, "units of demand"}};
    for (const auto& [field, unit] : units) {
        // The hint is read from the property to prove that the field has one. The tooltip must
        // leave it out and still name the unit.
        const QString hint = window_->field(field)->property("hint").toString();
        EXPECT_FALSE(hint.isEmpty()) << field;
        EXPECT_FALSE(HoverText(window_->field(field)).contains(hint)) << field;
        EXPECT_TRUE(HoverText(window_->field(field)).contains(unit)) << field;
    }
    // Leaves no tooltip on the screen for the next test, since all widgets share the one.
    QToolTip::hideText();
}

TEST_F(Layout, HiddenButtonsExistAndStayHidden)
{
    // The buttons must exist with their captions although nobody sees them, so that code asking
    // for them by role still gets a widget.
    const std::pair<Button, const char*> hidden[] = {
        {Button::RunFromInput, "Run from input"}, {Button::Transient, "Transient optimization"},
        {Button::OptPartial, "Opt from partial input"}};
    for (const auto& [name, caption] : hidden) {
        QPushButton* button = window_->button(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->text(), caption);
        EXPECT_FALSE(button->isVisible()) << name;
        // isVisible is also false when only a parent is hidden. isHidden tells that the button
        // itself is.
        EXPECT_TRUE(button->isHidden()) << name;
    }
}

}  // namespace
