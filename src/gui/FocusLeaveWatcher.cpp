#include "gui/FocusLeaveWatcher.h"

#include <QApplication>

namespace {

bool Within(const QWidget* control, const QWidget* widget)
{
    return widget == control || control->isAncestorOf(widget);
}

}  // namespace

FocusLeaveWatcher::FocusLeaveWatcher(QWidget* window) : QObject(window), window_(window)
{
    connect(qApp, &QApplication::focusChanged, this, &FocusLeaveWatcher::focusChanged);
}

void FocusLeaveWatcher::watch(QWidget* control, std::function<void()> onLeave)
{
    watched_.push_back({control, std::move(onLeave)});
}

void FocusLeaveWatcher::focusChanged(QWidget* old, QWidget* now)
{
    if (!old || !now || now->window() != window_)
        return;
    for (const Watched& w : watched_) {
        if (w.control && Within(w.control, old) && !Within(w.control, now)) {
            w.onLeave();
            return;
        }
    }
}
