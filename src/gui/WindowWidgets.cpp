/*
 * Creates one widget for each entry of WindowControls. The switch builds the widget for the
 * entry's kind and stores its typed pointer, by role where it has one; the steps after it give
 * every kind its name, place, hint and visibility and enter it in `all`. The `of` lookups depend
 * on those role slots, while panels and labels are found only in `all`. The widgets are children
 * of the window, which owns them, so the returned struct holds plain pointers that are valid only
 * while they live.
 */
#include "gui/WindowWidgets.h"

#include <QLabel>
#include <algorithm>
#include <array>

#include "app/FieldHelp.h"
#include "app/InputFields.h"
#include "app/WindowLayout.h"

namespace {

constexpr int kCellPadding = 10;  // the cell's margins and grid line

QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// How a field is typed: the inputs by their kind (model/Parameters.h); a result as text.
FieldEdit::Reading ReadingOf(Field field)
{
    const Parameter* input = ParameterOf(field);
    // The null test must come first: a field that is no input has no Parameter whose kind could be
    // read.
    if (input == nullptr || input->kind == ValueKind::FileName)
        return FieldEdit::Reading::Text;
    return input->kind == ValueKind::WholeNumber ? FieldEdit::Reading::Integer : FieldEdit::Reading::Real;
}

// File names read left to right; every other field holds a number, shown right-aligned.
bool HoldsFileName(Field field)
{
    const Parameter* input = ParameterOf(field);
    return input != nullptr && input->kind == ValueKind::FileName;
}

QWidget* CreatePanel(const ControlSpec& entry, QWidget* window)
{
    auto* panel = new QGroupBox(Q(entry.text), window);
    panel->setAlignment(Qt::AlignHCenter);
    QFont bold = window->font();
    bold.setBold(true);
    // The controls placed over a panel are children of the window, not of the panel, so they don't
    // inherit the bold font.
    panel->setFont(bold);
    return panel;
}

QWidget* CreateLabel(const ControlSpec& entry, QWidget* window)
{
    auto* label = new QLabel(Q(entry.text), window);
    // Otherwise QLabel would guess the format and could take a text that looks like markup as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
    return label;
}

}  // namespace

WindowWidgets BuildWindowWidgets(QWidget* window)
{
    WindowWidgets widgets;
    for (const ControlSpec& entry : WindowControls()) {
        QWidget* widget = nullptr;
        switch (entry.kind) {
        case ControlKind::Panel: widget = CreatePanel(entry, window); break;
        case ControlKind::Label: widget = CreateLabel(entry, window); break;
        case ControlKind::Edit: {
            // The role must hold the type that goes with the entry's kind, here and in the cases
            // below; std::get throws if it doesn't.
            const Field role = std::get<Field>(entry.role);
            auto* field = new FieldEdit(ReadingOf(role), window);
            if (!HoldsFileName(role))
                field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            field->setText(Q(entry.text));
            field->setCursorPosition(0);
            if (IsOutputOnly(role))
                field->setOutputOnly();
            field->setMeaning(Q(MeaningOf(role)));
            // Connected after the first setText, so the listed text isn't checked. Every later
            // change is, whether typed or set by code. With the field as context, the connection
            // ends when the field is destroyed.
            QObject::connect(field, &QLineEdit::textChanged, field, [field, role](const QString& text) {
                field->setWarning(QString::fromStdString(RangeWarningOf(role, text.toStdString())));
            });
            widget = widgets.fields[IndexOf(role)] = field;
            break;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(Q(entry.text), window);
            // In a dialog, an auto-default button could be pressed by Enter typed in a field.
            button->setAutoDefault(false);
            widget = widgets.buttons[IndexOf(std::get<Button>(entry.role))] = button;
            break;
        }
        case ControlKind::Grid: {
            const Grid role = std::get<Grid>(entry.role);
            const GridDesign& design = DesignOf(role);
            auto* grid = new GridWidget(design.cols, design.rows, design.colWidth, design.rowHeight,
                                        design.lastReadRow, window);
            // The width is measured in the grid's own font: a widest text of 52 pixels gives a
            // minimum of 62.
            if (!design.widestText.empty())
                grid->setMinimumColWidth(grid->fontMetrics().horizontalAdvance(Q(design.widestText)) +
                                         kCellPadding);
            widget = widgets.grids[IndexOf(role)] = grid;
            break;
        }
        case ControlKind::RadioGroup: {
            const PolicyList role = std::get<PolicyList>(entry.role);
            auto* group = new RadioGroup(Q(entry.text), PolicyItems(role), window);
            // Starts with the first item selected, as a new group has none and its index would be
            // -1.
            group->setItemIndex(0);
            widget = widgets.lists[IndexOf(role)] = group;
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
        // Reached by every kind, so a new case must set widget before its break.
        widget->setObjectName(Q(entry.designerName));
        widget->setGeometry(entry.left, entry.top, entry.width, entry.height);
        // Every hint is kept; only those marked shown appear on hover.
        widget->setProperty("hint", Q(entry.hint));
        if (entry.hintShown && !entry.hint.empty())
            widget->setToolTip(Q(entry.hint));
        // The cast gives null for all but the fields. Unlike the tooltip, an empty hint is passed
        // on too.
        if (auto* field = dynamic_cast<FieldEdit*>(widget); field && entry.hintShown)
            field->setHint(Q(entry.hint));
        // A child appears with its window unless hidden explicitly, so visible entries need no
        // call.
        if (!entry.visible)
            widget->setVisible(false);
        // If a designer name were repeated, emplace would keep the first widget under it.
        widgets.all.emplace(entry.designerName, widget);
    }
    return widgets;
}
