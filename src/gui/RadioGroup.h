#pragma once
// A captioned group of radio items, one selected, addressed by item index.

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <span>
#include <string_view>

class RadioGroup : public QGroupBox {
public:
    RadioGroup(const QString& caption, std::span<const std::string_view> items, QWidget* parent);

    int itemIndex() const { return buttons_.checkedId(); }
    void setItemIndex(int index);
    QRadioButton* item(int index) const;
    int itemCount() const { return static_cast<int>(buttons_.buttons().size()); }
    // Emits idToggled when the selection changes.
    QButtonGroup& group() { return buttons_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitText(QRadioButton* button);

    QButtonGroup buttons_;
};
