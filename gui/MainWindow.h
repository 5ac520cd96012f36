#pragma once
// The main window: its controls, built from the window's control table, wired to the
// window's commands. A command that fails shows its message; the window stays usable.

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string_view>

#include "app/MainForm.h"
#include "gui/QtControls.h"
#include "gui/WindowWidgets.h"
#include "model/ModelState.h"

class FocusLeaveWatcher;

class MainWindow : public QWidget {
public:
    using ErrorReporter = std::function<void(const QString& message)>;

    explicit MainWindow(ModelState& model, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Replaces the message box, for callers that must not block on it.
    void setErrorReporter(ErrorReporter reporter) { reportError_ = std::move(reporter); }

    QWidget* control(std::string_view name) const;
    FieldEdit* field(std::string_view name) const;
    GridWidget* grid(std::string_view name) const;
    RadioGroup* radioGroup(std::string_view name) const;
    QPushButton* button(std::string_view name) const;
    MainForm& form() { return form_; }

private:
    void wire();
    void attempt(void (MainForm::*command)());

    WindowWidgets widgets_;
    QtControls controls_;
    MainForm form_;
    FocusLeaveWatcher* focusWatcher_ = nullptr;
    ErrorReporter reportError_;
};
