#include "gui/RadioGroup.h"

RadioGroup::RadioGroup(const QString& caption, std::span<const std::string_view> items,
                       QWidget* parent)
    : QGroupBox(caption, parent)
{
    int id = 0;
    for (std::string_view text : items) {
        auto* button = new QRadioButton(QString::fromUtf8(text.data(), qsizetype(text.size())), this);
        buttons_.addButton(button, id++);
    }
}

QRadioButton* RadioGroup::item(int index) const
{
    return qobject_cast<QRadioButton*>(buttons_.button(index));
}

void RadioGroup::setItemIndex(int index)
{
    if (QAbstractButton* button = buttons_.button(index)) {
        button->setChecked(true);
        return;
    }
    // An index outside the list selects nothing.
    buttons_.setExclusive(false);
    for (QAbstractButton* button : buttons_.buttons())
        button->setChecked(false);
    buttons_.setExclusive(true);
}

void RadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    // Items share the height below the caption evenly, one above the other.
    const int count = itemCount();
    if (count == 0)
        return;
    const QRect area = contentsRect().adjusted(4, 0, 0, 0);
    const int step = area.height() / count;
    for (int i = 0; i < count; ++i) {
        item(i)->setGeometry(area.left(), area.top() + i * step, area.width(), step);
        fitText(item(i));
    }
}

void RadioGroup::fitText(QRadioButton* button)
{
    // A caption wider than the list is set a little smaller rather than cut.
    constexpr qreal kSmallestPoints = 6;
    QFont font = this->font();
    font.setBold(false);
    button->setFont(font);
    while (button->sizeHint().width() > button->width() && font.pointSizeF() > kSmallestPoints) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        button->setFont(font);
    }
}
