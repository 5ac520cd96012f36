/*
 * Checks an edit field's text with the model's number parsers at each change; updateMark keeps the
 * verdict in marked_, and paintEvent draws the red frame from it.
 */
#include "gui/FieldEdit.h"

#include <QPainter>

#include "model/NumberText.h"

namespace {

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

}  // namespace

FieldEdit::FieldEdit(Reading reading, QWidget* parent) : QLineEdit(parent), reading_(reading)
{
    // textChanged also fires for setText, so values written by commands are checked as typed ones
    // are.
    connect(this, &QLineEdit::textChanged, this, [this] { updateMark(); });
}

void FieldEdit::updateMark()
{
    const bool marked = !ReadsAsNumber(reading_, text().toStdString());
    if (marked == marked_)
        return;
    marked_ = marked;
    setProperty("malformed", marked);
    update();
}

void FieldEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (!marked_)
        return;
    QPainter painter(this);
    // A pen 2 wide is centred on its line, so the inset of 1 keeps the whole frame inside the
    // widget.
    painter.setPen(QPen(Qt::red, 2));
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}
