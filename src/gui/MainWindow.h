#pragma once
// The main window: its controls, built from the window's control table, wired to the
// window's commands. A command that fails shows its message; the window stays usable.
//
// Long commands run on a thread of their own (CommandJob): meanwhile the window repaints
// and answers, shows the command's progress with a Cancel button, and keeps every command
// button disabled and the inputs read-only. Closing the window cancels a running command.

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string_view>

#include "app/CommandJob.h"
#include "app/GridUndo.h"
#include "app/MainForm.h"
#include "gui/QtControls.h"
#include "gui/WindowWidgets.h"
#include "model/ModelState.h"

class ChartsWindow;
class FocusLeaveWatcher;

class MainWindow : public QWidget {
public:
    using ErrorReporter = std::function<void(const QString& message)>;

    explicit MainWindow(ModelState& model, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Replaces the message box, for callers that must not block on it.
    void setErrorReporter(ErrorReporter reporter) { reportError_ = std::move(reporter); }

    QWidget* control(std::string_view designerName) const;  // nullptr: no such control
    FieldEdit* field(Field f) const { return widgets_.of(f); }
    GridWidget* grid(Grid g) const { return widgets_.of(g); }
    RadioGroup* policyList(PolicyList l) const { return widgets_.of(l); }
    QPushButton* button(Button b) const { return widgets_.of(b); }
    QProgressBar* progressBar() const { return widgets_.progress; }
    QString statusText() const;
    MainForm& form() { return form_; }

    // True while a command runs on its own thread.
    bool isBusy() const { return job_ != nullptr; }
    // The charts window, created when first asked for.
    ChartsWindow* charts();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void wire();
    void attempt(void (MainForm::*command)());
    void start(const WindowCommand& command);
    void showProgress();
    void finish();
    void setBusy(bool busy);
    void setStatus(const QString& text);
    void updateCharts();
    void browse(Field target, bool forOutput);
    void showAbout();

    WindowWidgets widgets_;
    QtControls controls_;
    MainForm form_;
    FocusLeaveWatcher* focusWatcher_ = nullptr;
    GridUndo gridUndo_;
    ErrorReporter reportError_;
    std::unique_ptr<CommandJob> job_;
    QTimer poll_;
    QPointer<ChartsWindow> charts_;
};
