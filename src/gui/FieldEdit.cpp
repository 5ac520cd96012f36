/*
 * Marks what is wrong with a field's text without getting in the way of typing. Each change of
 * text rechecks whether it reads as the expected kind of number and whether it fits; a resize
 * rechecks only the fit. The setters store one piece of state each and rebuild the whole tooltip
 * from all of them, so the order in which they are called does not matter. Painting draws the line
 * edit first and the marks over it.
 */
#include "gui/FieldEdit.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFrame>

#include "model/NumberText.h"

namespace {

// Only whether the text parses counts; the parsed value is thrown away. Plain text passes whatever
// it holds.
bool ReadsAsNumber(FieldEdit::Reading reading, const std::string& text)
{
    switch (reading) {
    case FieldEdit::Reading::Integer: {
        int value = 0;
        return ParseInteger(text, value);
    }
    case FieldEdit::Reading::Real: {
        long double value = 0;
        return ParseReal(text, value);
    }
    case FieldEdit::Reading::Text: break;
    }
    return true;
}

// The line edit keeps this many pixels free on each side of its text.
constexpr int kTextMargin = 2;
// The marks are right-angled triangles in the corners, with legs of this many pixels.
constexpr int kOverflowMark = 6;
constexpr int kWarningMark = 7;

}  // namespace

FieldEdit::FieldEdit(Reading reading, QWidget* parent) : QLineEdit(parent), reading_(reading)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        updateMark();
        updateOverflow();
    });
}

void FieldEdit::setHint(const QString& hint)
{
    hint_ = hint;
    updateToolTip();
}

void FieldEdit::setMeaning(const QString& meaning)
{
    meaning_ = meaning;
    updateToolTip();
}

void FieldEdit::setWarning(const QString& warning)
{
    // Setting the same warning again costs no tooltip rebuild and no repaint.
    if (warning == warning_)
        return;
    warning_ = warning;
    updateToolTip();
    update();
}

void FieldEdit::setOutputOnly()
{
    outputOnly_ = true;
    setReadOnly(true);
    setFocusPolicy(Qt::ClickFocus);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::Window));
    setPalette(colours);
}

void FieldEdit::addOutOfDateCause(const QString& input)
{
    // An input that changes several times is named once in the tooltip.
    if (outOfDate_.contains(input))
        return;
    outOfDate_ << input;
    updateTextColour();
    updateToolTip();
}

void FieldEdit::clearOutOfDate()
{
    if (outOfDate_.isEmpty())
        return;
    outOfDate_.clear();
    updateTextColour();
    updateToolTip();
}

void FieldEdit::setPrecision(const QString& precision)
{
    precision_ = precision;
    updateToolTip();
}

void FieldEdit::updateTextColour()
{
    QPalette colours = palette();
    // Taken from the parent's palette, because this field's own text colour is overwritten below
    // and could not give the normal colour back later.
    const QColor text = parentWidget()->palette().color(isOutOfDate() ? QPalette::Disabled : QPalette::Active,
                                                        QPalette::Text);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        colours.setColor(group, QPalette::Text, text);
    setPalette(colours);
}

void FieldEdit::updateToolTip()
{
    QStringList lines;
    // The full text comes first, but only when the field cuts it; the remaining lines appear as
    // far as they are set.
    if (overflows_)
        lines << text();
    if (!meaning_.isEmpty())
        lines << meaning_;
    if (!hint_.isEmpty())
        lines << hint_;
    if (isWarned())
        lines << warning_;
    if (!precision_.isEmpty())
        lines << precision_;
    if (isOutOfDate())
        lines << QStringLiteral("Out of date: %1 changed since this was computed").arg(outOfDate_.join(", "));
    setToolTip(lines.join('\n'));
}

void FieldEdit::updateMark()
{
    const bool marked = !ReadsAsNumber(reading_, text().toStdString());
    if (marked == marked_)
        return;
    marked_ = marked;
    // The state is also readable by property name, without knowing this class.
    setProperty("malformed", marked);
    update();
}

void FieldEdit::updateOverflow()
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // A contents area 100 pixels wide leaves 96 for the text: 96 fits, 97 overflows.
    const int room = area.width() - 2 * kTextMargin;
    overflows_ = fontMetrics().horizontalAdvance(text()) > room;
    updateToolTip();
    update();
}

bool FieldEdit::event(QEvent* event)
{
    // Accepting this event would claim Ctrl+Z for the field. Ignoring it, and returning before the
    // line edit sees it, lets the window's own shortcut fire.
    if (event->type() == QEvent::ShortcutOverride && !isUndoAvailable() &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo)) {
        event->ignore();
        return true;
    }
    return QLineEdit::event(event);
}

void FieldEdit::keyPressEvent(QKeyEvent* event)
{
    // Ctrl with Alt is let through, since AltGr arrives that way on Windows and types characters
    // on many keyboards.
    if ((event->modifiers() & Qt::AltModifier) && !(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void FieldEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    updateOverflow();
}

void FieldEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (!marked_ && !overflows_ && !isWarned())
        return;
    QPainter painter(this);
    if (isWarned()) {
        const QPoint corner = rect().bottomLeft();
        const QPoint mark[] = {corner, corner + QPoint(kWarningMark, 0), corner + QPoint(0, -kWarningMark)};
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xE0, 0x8A, 0x00));
        painter.drawPolygon(mark, 3);
    }
    if (overflows_) {
        const QPoint corner = rect().topRight();
        const QPoint mark[] = {corner, corner + QPoint(-kOverflowMark, 0), corner + QPoint(0, kOverflowMark)};
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::Highlight));
        painter.drawPolygon(mark, 3);
    }
    if (marked_) {
        painter.setPen(QPen(Qt::red, 2));
        painter.setBrush(Qt::NoBrush);
        // Moved in by one pixel, so that the two-pixel pen, centred on the line, stays wholly
        // inside the field.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}
