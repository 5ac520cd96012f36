#pragma once
// The main window: its controls, built from the window's control table, wired to the
// window's commands. A command that fails shows its message; the window stays usable.
//
// Long commands run on a thread of their own (CommandJob): meanwhile the window repaints
// and answers, shows the command's progress with a Cancel button, and keeps every command
// button disabled and the inputs read-only. Closing the window cancels a running command,
// once the user agrees. After a command the focus goes back to the button that ran it (F5
// and the buttons' Alt mnemonics included), or to the control that its failure names.
// The menus: scenario files (Ctrl+S and Ctrl+O save and open the inputs), adding the
// inputs to a batch input file, the file commands, the experiments window (Ctrl+E), and
// help on the input files; the Model menu's choices beside the fields and the cost curve
// (MainWindowModelMenu.cpp). Choices that are not the defaults are named in the status line
// after what it says.
// A file command asks before it replaces an existing result file, and shows the file it
// wrote in the results window (the menus and files: MainWindowFiles.cpp).
//
// The controls keep their designed places on a canvas of the designed size, in a scroll
// area below the menu bar: the window can be resized, starts no larger than the screen
// holds, and scrolls to the control that takes the focus.

#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/CommandJob.h"
#include "app/ErrorPlace.h"
#include "app/GridUndo.h"
#include "app/MainForm.h"
#include "app/ResultInputs.h"
#include "gui/ExperimentSource.h"
#include "gui/QtControls.h"
#include "gui/WindowWidgets.h"
#include "model/ModelState.h"

class ChartsWindow;
class ExperimentsWindow;
class FocusLeaveWatcher;
class QAction;
class QMenuBar;
class QTextBrowser;
class ResultTableWindow;

class MainWindow : public QWidget, public ExperimentSource {
public:
    using ErrorReporter = std::function<void(const QString& message)>;

    explicit MainWindow(ModelState& model, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Replaces the message box, for callers that must not block on it.
    void setErrorReporter(ErrorReporter reporter) { reportError_ = std::move(reporter); }
    // Replaces the question asked before closing while a command runs (true: close).
    using CloseConfirmer = std::function<bool()>;
    void setCloseConfirmer(CloseConfirmer confirm) { confirmClose_ = std::move(confirm); }
    // What closing during a command asks: for a file command, what its result file then holds.
    QString CloseQuestionText() const { return CloseQuestion(); }
    // Replaces the yes-or-no questions of the window (a paste that would grow a grid,
    // a result file to replace): given the question, true for yes.
    using Asker = std::function<bool(const QString& question)>;
    void setAsker(Asker ask) { ask_ = std::move(ask); }
    // Replaces the question asked before a named scenario's edits would be lost (closing,
    // opening another): given the file's name, Save, Discard or Cancel.
    enum class UnsavedAnswer { Save, Discard, Cancel };
    using UnsavedAsker = std::function<UnsavedAnswer(const QString& name)>;
    void setUnsavedAsker(UnsavedAsker ask) { askUnsaved_ = std::move(ask); }
    // Replaces the dialog that asks for a value (the fill-rate target): given the question
    // and the current text, the text typed, or none when the user cancels.
    using ValueAsker = std::function<std::optional<QString>(const QString& question, const QString& current)>;
    void setValueAsker(ValueAsker ask) { askValue_ = std::move(ask); }

    QWidget* control(std::string_view designerName) const;  // nullptr: no such control
    FieldEdit* field(Field f) const { return widgets_.of(f); }
    GridWidget* grid(Grid g) const { return widgets_.of(g); }
    RadioGroup* policyList(PolicyList l) const { return widgets_.of(l); }
    QPushButton* button(Button b) const { return widgets_.of(b); }
    QProgressBar* progressBar() const { return widgets_.progress; }
    QString statusText() const;
    QScrollArea* scrollArea() const { return scroll_; }
    // What the controls are placed on: the designed client area.
    QWidget* canvas() const { return scroll_->widget(); }
    // Scrolls the least that shows a control of the canvas whole (as far as it fits).
    void showWhole(QWidget* control);
    MainForm& form() { return form_; }

    // True while a command runs on its own thread.
    bool isBusy() const { return job_ != nullptr; }
    // Every command button, menu entry that starts work and command of the charts window on
    // or off: off while work runs, the window's own or another window's.
    void setCommandsEnabled(bool enabled);

    // What the experiments window runs on (gui/ExperimentSource.h).
    ExperimentBase ExperimentScenario() const override { return ExperimentBaseOf(form_); }
    int ExperimentJobs() const override { return form_.Jobs(); }
    const ChartData& ExperimentCharts() const override { return form_.charts(); }
    QString ResultText(Field f) const override;
    bool CommandRunning() const override { return isBusy(); }
    void HoldCommands(bool hold) override { setCommandsEnabled(!hold); }
    // The charts window, created when first asked for.
    ChartsWindow* charts();
    // The experiments window (compare, sweep, precision), created when first asked for.
    ExperimentsWindow* experiments();
    // The results window: the result file of the last file command; nullptr before one.
    ResultTableWindow* results() const;
    // The help page on the input files, created when first asked for.
    QTextBrowser* inputFilesHelp();
    // A menu entry by its object name (nullptr: none).
    QAction* menuAction(const QString& name) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void wire();
    void buildMenus();
    // Before a file command: true when its result file may be written (none there yet, or
    // the user agrees to replace it).
    bool mayWriteResultFile();
    void showResultFile();
    // Appends the inputs as a record to a batch input file the user chooses (MainForm::
    // BatchRecord), on a line of its own.
    // The inputs as a command reads them: a click on a button leaves the field being typed in
    // first, and its handler runs (a changed N sets the pattern up); so do the file entries.
    void leaveTypedField();
    void addToBatchFile();
    // The designed size with the menu bar, within what the screen holds.
    void fitToScreen();
    // Runs a handler on the window's thread; a failure is reported and its place returned.
    std::optional<ErrorPlace> attempt(void (MainForm::*command)());
    std::optional<ErrorPlace> attempt(const std::function<void()>& work);
    // After a command: to the control its failure names, otherwise to its button.
    void returnFocus(QPushButton* origin, const ErrorPlace* failure);
    void start(const WindowCommand& command);
    void showProgress();
    void finish();
    void setBusy(bool busy);
    // Results out of date: marked when an input they depend on changes, cleared when a
    // command computes them again (ResultInputs).
    void watchInputs();
    void inputChanged(const ControlRole& input);
    void markOutOfDate(Results results, const QString& cause);
    // An input kept in scenario files changed: the title marks the file changed.
    void scenarioEdited();
    void resultsFresh(Results results);
    void computed(const WindowCommand& command);
    // Each long-run result's half-width in its tooltip, after a Run or Optimize.
    void showPrecision();
    // After the grids were replaced (a set-up handler, Undo).
    void gridsReplaced();
    // A paste that reaches `rows` and `cols` of a grid (fixed ones included): beyond the
    // pattern's N or the instance's T, the user is offered to set N or T as far as the paste
    // reaches. The grid is then set up for it (an Undo puts it back), keeping its values.
    void growForPaste(Grid grid, int rows, int cols);
    // The pattern's signal figures and chart follow the grid the user sees.
    void refreshSignal();
    void setStatus(const QString& text);
    void updateCharts();
    void browse(Field target, bool forOutput);
    void showAbout();
    // Scenario files (app/ScenarioFile.h): Ctrl+S saves what the window holds to its file (or
    // asks for one, as Ctrl+Shift+S always does; ".scenario" added to a name without an
    // ending), Ctrl+O shows one; the title names the file, marked modified once an input
    // changes after. Before a named scenario's edits would be lost (closing, opening another)
    // the user is asked to save them, discard them or cancel.
    void saveScenario();
    void saveScenarioAs();
    bool writeScenario(const QString& path);  // false: not written (the message shown)
    void openScenario();
    void showTitle();
    bool keepOrDropEdits();  // false: the user cancelled
    // The Model menu (MainWindowModelMenu.cpp): each option of the choice tables as exclusive
    // entries, their checks following the form's choices (syncChoices), and the cost curve.
    void buildModelMenu(QMenuBar* bar);
    void syncChoices();
    // After the user chose `option`: results of Run and Optimize out of date, the status.
    void choicesChanged(const QString& option);
    // Asks for a fill-rate target; false (the choices kept) when cancelled or refused.
    bool askFillRateTarget(ModelChoices& choices);

    QScrollArea* scroll_;
    WindowWidgets widgets_;
    QtControls controls_;
    MainForm form_;
    FocusLeaveWatcher* focusWatcher_ = nullptr;
    GridUndo gridUndo_;
    ErrorReporter reportError_;
    CloseConfirmer confirmClose_;
    QString CloseQuestion() const;
    Asker ask_;
    UnsavedAsker askUnsaved_;
    ValueAsker askValue_;
    // Each entry of the Model menu's choices, and whether it is the one the choices name.
    std::vector<std::pair<QAction*, std::function<bool(const ModelChoices&)>>> choiceEntries_;
    std::unique_ptr<CommandJob> job_;
    QTimer poll_;
    QPointer<ChartsWindow> charts_;
    QPointer<ExperimentsWindow> experiments_;
    QPointer<ResultTableWindow> results_;
    QPointer<QTextBrowser> help_;
    QList<QAction*> idleOnly_;  // menu entries that start work: off while a command runs
    QString scenarioPath_;  // the scenario file last saved or opened; empty: none
    bool scenarioChanged_ = false;
};
