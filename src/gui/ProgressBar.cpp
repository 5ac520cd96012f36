/*
 * Puts a progress fraction on a bar in thousandths: 0.25 sets 250 of 1000.
 */
#include "gui/ProgressBar.h"

void ShowOnBar(QProgressBar& bar, const ProgressView& view)
{
    if (view.fraction < 0) {
        bar.setRange(0, 0);  // moving without a known end
        return;
    }
    bar.setRange(0, 1000);
    bar.setValue(static_cast<int>(view.fraction * 1000));
}
