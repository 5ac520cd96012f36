#pragma once
// A command's progress on a progress bar: a share of its work, or moving without a known end.

#include <QProgressBar>

#include "app/ProgressText.h"

void ShowOnBar(QProgressBar& bar, const ProgressView& view);
