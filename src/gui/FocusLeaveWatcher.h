#pragma once
// Reports when the input focus leaves a control for another control of the same window, or
// of a window of its own that is no dialog (the experiments window, whose commands read the
// fields). Focus moving into a control's own children (a grid's cell editor) is not leaving
// it, and neither is the window losing focus to a dialog or a message box, or to another
// program: the control is left when the user moves on.
//
// A line edit is reported left with the text it had when the focus came to it; watched
// for a change, only when its text now differs from that one, so passing through it does
// nothing.

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class FocusLeaveWatcher : public QObject {
public:
    explicit FocusLeaveWatcher(QWidget* window);

    void watch(QWidget* control, std::function<void()> onLeave);
    enum class Report { EveryLeave, OnlyChanged };
    void watch(QLineEdit* field, Report report, std::function<void(const QString& textOnArrival)> onLeave);

private:
    void focusChanged(QWidget* old, QWidget* now);

    struct Watched {
        QPointer<QWidget> control;
        std::function<void(const QString&)> onLeave;
        QPointer<QLineEdit> edit;  // null for a control that is no line edit
        Report report = Report::EveryLeave;
        bool visited = false;      // the focus came and has not moved on in the window
        QString textOnArrival;
    };
    QWidget* window_;
    std::vector<Watched> watched_;
};
