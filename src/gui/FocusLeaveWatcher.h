#pragma once
// Reports when the input focus leaves a control for another control of the same window.
// Focus moving into a control's own children (a grid's cell editor) is not leaving it, and
// neither is the window losing focus to another window (a message box, another program):
// the control is left when the user moves on inside the window.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class FocusLeaveWatcher : public QObject {
public:
    explicit FocusLeaveWatcher(QWidget* window);

    void watch(QWidget* control, std::function<void()> onLeave);

private:
    void focusChanged(QWidget* old, QWidget* now);

    struct Watched {
        QPointer<QWidget> control;
        std::function<void()> onLeave;
    };
    QWidget* window_;
    std::vector<Watched> watched_;
};
