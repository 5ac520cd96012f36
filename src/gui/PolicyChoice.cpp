/*
 * Makes one ticked check box per list item and stores it at that item's index, which lets chosen
 * turn ticks into policy codes and box turn a code into its check box.
 */
#include "gui/PolicyChoice.h"

#include <QVBoxLayout>

PolicyChoice::PolicyChoice(QWidget* parent) : QGroupBox(QStringLiteral("Policies"), parent)
{
    auto* layout = new QVBoxLayout(this);
    const auto labels = ListLabels(&Policy::listItem, &Policy::listLabel);
    for (std::size_t item = 0; item < labels.size(); ++item) {
        boxes_[item] = new QCheckBox(QString::fromUtf8(labels[item].data(), qsizetype(labels[item].size())), this);
        boxes_[item]->setChecked(true);
        layout->addWidget(boxes_[item]);
    }
}

std::vector<int> PolicyChoice::chosen() const
{
    std::vector<int> codes;
    for (std::size_t item = 0; item < boxes_.size(); ++item)
        if (boxes_[item]->isChecked())
            codes.push_back(PolicyAtListItem(static_cast<int>(item))->code);
    return codes;
}

// The code must belong to a known policy, because the lookup's result is dereferenced directly.
QCheckBox* PolicyChoice::box(int policyCode) const
{
    return boxes_[static_cast<std::size_t>(PolicyOfCode(policyCode)->listItem)];
}
