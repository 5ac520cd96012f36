// The window at start: caption, size, every control at its place with its text and hint,
// the grids' fixed cells and sizes, the defaults.
#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>

#include "WindowTestBase.h"
#include "app/WindowLayout.h"

namespace {

QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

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
    QToolTip::hideText();
    QHelpEvent event(QEvent::ToolTip, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &event);
    // A widget without a shown hint leaves the event to the window, which has none either.
    return event.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
}

QString HoverText(QWidget* widget)
{
    return HoverText(widget, widget->rect().center());
}

using Layout = WindowTest;

TEST_F(Layout, WindowCaptionAndFixedClientSize)
{
    EXPECT_EQ(window_->windowTitle(), "TORIX");
    EXPECT_EQ(window_->size(), QSize(1002, 606));
    EXPECT_EQ(window_->minimumSize(), QSize(1002, 606));
    EXPECT_EQ(window_->maximumSize(), QSize(1002, 606));
}

TEST_F(Layout, EveryControlAtItsPlaceWithItsTextAndHint)
{
    for (const ControlSpec& entry : WindowControls()) {
        SCOPED_TRACE(std::string(entry.name));
        auto* widget = window_->findChild<QWidget*>(Q(entry.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget, window_->control(entry.name));
        EXPECT_EQ(widget->parentWidget(), window_.get());
        EXPECT_EQ(widget->geometry(), QRect(entry.left, entry.top, entry.width, entry.height));
        EXPECT_EQ(widget->isVisible(), entry.visible);
        if (entry.kind != ControlKind::Grid) {
            EXPECT_EQ(CaptionOf(widget), Q(entry.text));
        }
        EXPECT_EQ(widget->property("hint").toString(), Q(entry.hint));
        EXPECT_EQ(widget->toolTip(), entry.hintShown ? Q(entry.hint) : QString());
    }
}

TEST_F(Layout, StartShowsEveryDefaultTextAndEmptyResults)
{
    const std::pair<const char*, const char*> defaults[] = {
        {"Edit1", "100"},   {"Edit2", "1"},      {"Edit3", "19"},        {"Edit4", "1"},
        {"Edit5", "50"},    {"Edit24", "100"},   {"Edit25", "50"},       {"Edit13", "3"},
        {"Edit12", "141"},  {"Edit28", "1.41"},  {"Edit7", "10"},        {"Edit6", "200"},
        {"Edit8", "100000"}, {"Edit16", "Input.dat"}, {"Edit17", "Output.xla"}};
    for (const auto& [field, value] : defaults)
        EXPECT_EQ(text(field), value) << field;
    for (const char* field : {"Edit9", "Edit10", "Edit11", "Edit14", "Edit15", "Edit21", "Edit22",
                              "Edit26", "Edit27", "Edit18", "Edit19", "Edit20", "Edit23"})
        EXPECT_EQ(text(field), "") << field;
    for (const char* field : {"Edit1", "Edit4", "Edit8", "Edit16"})
        EXPECT_FALSE(window_->field(field)->isMarked()) << field;
}

TEST_F(Layout, PatternGridHasOneDataRowOfTheMeanLevel)
{
    GridWidget* g = window_->grid("StringGrid1");
    EXPECT_EQ(g->gridRows(), 2);
    EXPECT_EQ(g->gridCols(), 2);
    EXPECT_EQ(cell("StringGrid1", 0, 0), "t");
    EXPECT_EQ(cell("StringGrid1", 1, 0), "at");
    EXPECT_EQ(cell("StringGrid1", 0, 1), " 1");
    EXPECT_EQ(cell("StringGrid1", 1, 1), "100.00");
    EXPECT_EQ(g->gridColWidth(0), 50);
    EXPECT_EQ(g->gridColWidth(1), 50);
    EXPECT_EQ(g->rowHeight(0), 24);
    EXPECT_EQ(g->horizontalHeader()->height(), 24);
}

TEST_F(Layout, InstanceGridHasTenDataColumnsOfTheMeanLevel)
{
    GridWidget* g = window_->grid("StringGrid2");
    EXPECT_EQ(g->gridCols(), 11);
    EXPECT_EQ(g->gridRows(), 5);
    EXPECT_EQ(g->gridColWidth(0), 80);
    const char* labels[] = {"t", "Requirements", "Order qty", "Start inv", "End Inv"};
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(cell("StringGrid2", 0, row), labels[row]);
    for (int col = 1; col <= 10; ++col) {
        EXPECT_EQ(cell("StringGrid2", col, 0), col < 10 ? " " + std::to_string(col) : "10");
        EXPECT_EQ(cell("StringGrid2", col, 1), "100.00");
        EXPECT_EQ(cell("StringGrid2", col, 2), "");
    }
}

TEST_F(Layout, OnlyDataCellsAreEditable)
{
    GridWidget* g = window_->grid("StringGrid2");
    // The fixed row and column are the headers, outside the editable cells.
    EXPECT_TRUE(g->horizontalHeader()->isVisible());
    EXPECT_TRUE(g->verticalHeader()->isVisible());
    EXPECT_EQ(g->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    QHeaderView* fixedColumn = g->verticalHeader();
    QTest::mouseClick(fixedColumn->viewport(), Qt::LeftButton, {},
                      QPoint(10, fixedColumn->sectionViewportPosition(1) + 10));
    QTest::keyClick(QApplication::focusWidget(), '7');
    pressKey(Qt::Key_Escape);
    for (int row = 0; row < 5; ++row)
        EXPECT_NE(cell("StringGrid2", 0, row), "7");
    for (int col = 1; col <= 10; ++col)
        EXPECT_NE(cell("StringGrid2", col, 0), "7");
    EXPECT_TRUE(g->item(0, 0)->flags() & Qt::ItemIsEditable);

    typeIntoCell("StringGrid2", 3, 2, "77");
    pressKey(Qt::Key_Return);
    EXPECT_EQ(cell("StringGrid2", 3, 2), "77");
}

TEST_F(Layout, PolicyListsWithTheFirstItemSelected)
{
    const char* items1[] = {"Wagner-Whitin",   "Silver-Meal",           "(s,S)",
                            "Least Unit Cost", "Part-Period Balancing", "(st,ST)"};
    const char* items2[] = {"Wagner-Whitin", "Silver-Meal",     "(s,S)",
                            "EOQ",           "Least Unit Cost", "Part-Period Balancing"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(window_->radioGroup("RadioGroup1")->item(i)->text(), items1[i]);
        EXPECT_EQ(window_->radioGroup("RadioGroup2")->item(i)->text(), items2[i]);
        EXPECT_TRUE(window_->radioGroup("RadioGroup1")->item(i)->isVisible());
    }
    EXPECT_EQ(window_->radioGroup("RadioGroup1")->itemIndex(), 0);
    EXPECT_EQ(window_->radioGroup("RadioGroup2")->itemIndex(), 0);
    selectItem("RadioGroup2", 4);
    EXPECT_EQ(window_->radioGroup("RadioGroup2")->itemIndex(), 4);
    EXPECT_EQ(window_->radioGroup("RadioGroup1")->itemIndex(), 0);
}

TEST_F(Layout, FontsLabelsAndGreekLetters)
{
    EXPECT_EQ(window_->font().pointSize(), 8);
    EXPECT_EQ(window_->font().styleHint(), QFont::SansSerif);
    EXPECT_TRUE(window_->control("Panel1")->font().bold());
    EXPECT_FALSE(window_->control("StaticText1")->font().bold());
    EXPECT_FALSE(window_->control("RadioGroup1")->font().bold());

    auto* sigma = qobject_cast<QLabel*>(window_->control("StaticText5"));
    auto* mu = qobject_cast<QLabel*>(window_->control("StaticText25"));
    ASSERT_TRUE(sigma && mu);
    EXPECT_EQ(sigma->text(), QString(QChar(0x03C3)));
    EXPECT_EQ(mu->text(), QString(QChar(0x03BC)));
    EXPECT_TRUE(QFontMetrics(sigma->font()).inFont(QChar(0x03C3)));
    EXPECT_TRUE(QFontMetrics(mu->font()).inFont(QChar(0x03BC)));

    for (const ControlSpec& entry : WindowControls()) {
        if (entry.kind != ControlKind::Label)
            continue;
        auto* label = qobject_cast<QLabel*>(window_->control(entry.name));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->alignment(), Qt::AlignCenter) << entry.name;
        EXPECT_EQ(label->frameShadow(), QFrame::Sunken) << entry.name;
        EXPECT_NE(label->frameShape(), QFrame::NoFrame) << entry.name;
    }
}

TEST_F(Layout, HintsShowOnHoverExceptThoseKeptHidden)
{
    EXPECT_EQ(HoverText(window_->control("StaticText1")), "Fixed order cost");
    EXPECT_EQ(HoverText(window_->control("StaticText23")), "Quotient of ");
    EXPECT_EQ(HoverText(window_->control("Edit22")),
              "Quotient of standard deviation of cyclic demand pattern and standard deviation of "
              "forecast error");
    EXPECT_EQ(HoverText(window_->control("StringGrid2")), "Define deterministic ELSP problem");
    GridWidget* instance = window_->grid("StringGrid2");
    EXPECT_EQ(HoverText(instance->viewport(), instance->dataCellRect(2, 1).center()),
              "Define deterministic ELSP problem");
    EXPECT_EQ(HoverText(instance->horizontalHeader()->viewport(), QPoint(30, 10)),
              "Define deterministic ELSP problem");
    GridWidget* pattern = window_->grid("StringGrid1");
    EXPECT_EQ(HoverText(pattern->viewport(), pattern->dataCellRect(1, 1).center()), "");
    EXPECT_EQ(HoverText(window_->control("Button6")), "Apply algorithm selected to ELSP ");
    EXPECT_EQ(HoverText(window_->control("Button2")), "Close TORIX");
    for (const char* name : {"Edit5", "Edit24", "Edit25"}) {
        EXPECT_FALSE(window_->control(name)->property("hint").toString().isEmpty()) << name;
        EXPECT_EQ(HoverText(window_->control(name)), "") << name;
    }
    QToolTip::hideText();
}

TEST_F(Layout, HiddenButtonsExistAndStayHidden)
{
    const std::pair<const char*, const char*> hidden[] = {
        {"Button5", "Run from input"}, {"Button7", "Transient optimization"},
        {"Button8", "Opt from partial input"}};
    for (const auto& [name, caption] : hidden) {
        QPushButton* button = window_->button(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->text(), caption);
        EXPECT_FALSE(button->isVisible()) << name;
        EXPECT_TRUE(button->isHidden()) << name;
    }
}

}  // namespace
