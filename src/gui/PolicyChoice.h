#pragma once
// The policies an experiment runs: a check box per policy, labelled and placed as in the
// main window's Run/Optimize list (model/Policies.h), every one checked at first.

#include <QCheckBox>
#include <QGroupBox>
#include <array>
#include <vector>

#include "model/Policies.h"

class PolicyChoice : public QGroupBox {
public:
    explicit PolicyChoice(QWidget* parent);
    // The codes of the checked policies, in the list's order.
    std::vector<int> chosen() const;
    QCheckBox* box(int policyCode) const;
    const std::array<QCheckBox*, kPolicyCount>& boxes() const { return boxes_; }  // in the list's order

private:
    std::array<QCheckBox*, kPolicyCount> boxes_{};  // by list item
};
