#include "gui/FocusLeaveWatcher.h"

#include <QApplication>

namespace {

bool Within(const QWidget* control, const QWidget* widget)
{
    return widget && (widget == control || control->isAncestorOf(widget));
}

// A window that `window` owns and that is no dialog: moving there is moving on.
bool OwnWindow(const QWidget* window, const QWidget* other)
{
    if (other->isModal() || QApplication::activeModalWidget())
        return false;
    for (const QWidget* w = other->parentWidget(); w; w = w->parentWidget())
        if (w == window)
            return true;
    return false;
}

}  // namespace

FocusLeaveWatcher::FocusLeaveWatcher(QWidget* window) : QObject(window), window_(window)
{
    connect(qApp, &QApplication::focusChanged, this, &FocusLeaveWatcher::focusChanged);
}

void FocusLeaveWatcher::watch(QWidget* control, std::function<void()> onLeave)
{
    watched_.push_back({control, [onLeave](const QString&) { onLeave(); }, nullptr, Report::EveryLeave, false, {}});
}

void FocusLeaveWatcher::watch(QLineEdit* field, Report report,
                              std::function<void(const QString& textOnArrival)> onLeave)
{
    watched_.push_back({field, std::move(onLeave), field, report, false, {}});
}

void FocusLeaveWatcher::focusChanged(QWidget* old, QWidget* now)
{
    // The text on arrival is kept while the focus visits other windows: coming back from a
    // message box is no new arrival.
    for (Watched& w : watched_) {
        if (w.edit && !w.visited && Within(w.control, now) && !Within(w.control, old)) {
            w.visited = true;
            w.textOnArrival = w.edit->text();
        }
    }
    if (!old || !now || (now->window() != window_ && !OwnWindow(window_, now->window())))
        return;
    for (Watched& w : watched_) {
        if (w.control && Within(w.control, old) && !Within(w.control, now)) {
            w.visited = false;
            if (w.report == Report::EveryLeave || w.edit->text() != w.textOnArrival)
                w.onLeave(w.textOnArrival);
            return;
        }
    }
}
