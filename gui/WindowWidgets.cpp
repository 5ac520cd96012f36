/*
 * Creates a widget for each entry of the window's control table and returns them by name, in one
 * map of all widgets and in typed maps for fields, buttons, grids and radio groups. The tables at
 * the top supply what an entry does not say, such as a grid's size or how a field is read. The
 * widgets are children of the window, which deletes them; the maps only point to them. The
 * window's font must be set before the build, since panel captions and column widths derive from
 * it.
 */
#include "gui/WindowWidgets.h"

#include <QLabel>
#include <array>

#include "app/WindowLayout.h"
#include "model/ModelState.h"

namespace {

// The grids' sizes at design time; the commands resize them from N and T. The instance
// grid's rows leave room for its horizontal scroll bar below the five rows, and its
// columns stay wide enough for the widest figure it is meant to show. The last row that
// commands read: every pattern row, only the instance's requirements.
struct GridDesign {
    std::string_view name;
    int cols, rows, colWidth, rowHeight;
    std::string_view widestText;  // empty: columns as narrow as the commands set them
    int lastReadRow;
};
// For StringGrid1 the last read row is the longest pattern allowed, so it holds for any N; for
// StringGrid2 it is 1, so rows from 2 on are not marked.
constexpr GridDesign kGridDesigns[] = {{"StringGrid1", 2, 2, 50, 24, "", kMaxPatternLength},
                                       {"StringGrid2", 11, 5, 64, 20, "100000.00", 1}};
constexpr int kCellPadding = 10;  // the cell's margins and grid line

// Fields holding file names; every other field holds a number, shown right-aligned.
constexpr std::array<std::string_view, 2> kFileFields = {"Edit16", "Edit17"};

// A field in neither of these two lists is read as Text and gets no malformed mark, so a new
// number field needs an entry here.
constexpr std::array<std::string_view, 4> kIntegerFields = {"Edit4", "Edit7", "Edit8", "Edit13"};
constexpr std::array<std::string_view, 8> kRealFields = {"Edit1", "Edit2",  "Edit3",  "Edit5",
                                                         "Edit6", "Edit12", "Edit24", "Edit25"};

template <std::size_t n>
bool Among(const std::array<std::string_view, n>& names, std::string_view name)
{
    for (std::string_view candidate : names)
        if (candidate == name)
            return true;
    return false;
}

QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

FieldEdit::Reading ReadingOf(std::string_view field)
{
    if (Among(kIntegerFields, field))
        return FieldEdit::Reading::Integer;
    if (Among(kRealFields, field))
        return FieldEdit::Reading::Real;
    return FieldEdit::Reading::Text;
}

QWidget* CreatePanel(const ControlSpec& entry, QWidget* window)
{
    auto* panel = new QGroupBox(Q(entry.text), window);
    panel->setAlignment(Qt::AlignHCenter);
    QFont bold = window->font();
    bold.setBold(true);
    panel->setFont(bold);
    return panel;
}

QWidget* CreateLabel(const ControlSpec& entry, QWidget* window)
{
    auto* label = new QLabel(Q(entry.text), window);
    // Without this QLabel guesses the format, and a caption that looks like markup would be
    // rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
    return label;
}

const GridDesign& DesignOf(std::string_view grid)
{
    for (const GridDesign& design : kGridDesigns)
        if (design.name == grid)
            return design;
    // An unknown name falls back to the first design, so a new grid without an entry of its own
    // gets StringGrid1's 2 columns and 2 rows.
    return kGridDesigns[0];
}

std::span<const std::string_view> ItemsOf(std::string_view group)
{
    // Any name other than RadioGroup2 gets PolicyItems, unknown ones included.
    return group == "RadioGroup2" ? InstancePolicyItems() : PolicyItems();
}

}  // namespace

WindowWidgets BuildWindowWidgets(QWidget* window)
{
    WindowWidgets widgets;
    // Qt stacks later children above earlier ones, and the controls are children of the window,
    // not of a panel. A panel must therefore come before the controls that lie inside it, or it
    // would cover them.
    for (const ControlSpec& entry : WindowControls()) {
        const std::string name(entry.name);
        // Each kind needs a case that sets this pointer, because the code after the switch uses it
        // without a null check.
        QWidget* widget = nullptr;
        switch (entry.kind) {
        case ControlKind::Panel: widget = CreatePanel(entry, window); break;
        case ControlKind::Label: widget = CreateLabel(entry, window); break;
        case ControlKind::Edit: {
            auto* field = new FieldEdit(ReadingOf(entry.name), window);
            // Alignment follows the list of file fields, not the reading: a field in none of the
            // lists is right-aligned yet not checked as a number.
            if (!Among(kFileFields, entry.name))
                field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            field->setText(Q(entry.text));
            field->setCursorPosition(0);
            widgets.fields.emplace(name, field);
            widget = field;
            break;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(Q(entry.text), window);
            button->setAutoDefault(false);
            widgets.buttons.emplace(name, button);
            widget = button;
            break;
        }
        case ControlKind::Grid: {
            const GridDesign& design = DesignOf(entry.name);
            auto* grid = new GridWidget(design.cols, design.rows, design.colWidth, design.rowHeight,
                                        design.lastReadRow, window);
            // The width is measured in the grid's own font: a text 60 pixels wide gives a minimum
            // of 70.
            if (!design.widestText.empty())
                grid->setMinimumColWidth(grid->fontMetrics().horizontalAdvance(Q(design.widestText)) +
                                         kCellPadding);
            widgets.grids.emplace(name, grid);
            widget = grid;
            break;
        }
        case ControlKind::RadioGroup: {
            auto* group = new RadioGroup(Q(entry.text), ItemsOf(entry.name), window);
            group->setItemIndex(0);
            widgets.groups.emplace(name, group);
            widget = group;
            break;
        }
        case ControlKind::ProgressBar:
            widget = widgets.progress = new QProgressBar(window);
            widgets.progress->setTextVisible(false);
            break;
        case ControlKind::StatusText:
            widget = widgets.status = new QLabel(window);
            widgets.status->setTextFormat(Qt::PlainText);
            widgets.status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            widgets.status->setWordWrap(true);
            widgets.status->setTextInteractionFlags(Qt::TextSelectableByMouse);
            break;
        }
        widget->setObjectName(Q(entry.name));
        widget->setGeometry(entry.left, entry.top, entry.width, entry.height);
        // Every hint is kept; only those marked shown appear on hover.
        widget->setProperty("hint", Q(entry.hint));
        if (entry.hintShown && !entry.hint.empty())
            widget->setToolTip(Q(entry.hint));
        if (auto* field = dynamic_cast<FieldEdit*>(widget); field && entry.hintShown)
            field->setHint(Q(entry.hint));
        // A child appears together with its window unless it was hidden explicitly, so only the
        // hidden ones need a call.
        if (!entry.visible)
            widget->setVisible(false);
        widgets.all.emplace(name, widget);
    }
    return widgets;
}
