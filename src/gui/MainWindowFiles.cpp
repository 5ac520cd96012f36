// The main window's menus and files: scenario files, records added to a batch input file,
// the result file of a file command and its window, the file dialogs of the input and
// result fields, and the help page on the input files.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QTextBrowser>
#include <algorithm>
#include <exception>

#include "app/ScenarioFile.h"
#include "app/WindowCommands.h"
#include "app/WindowLayout.h"
#include "gui/ExperimentsWindow.h"
#include "gui/InputFilesHelp.h"
#include "gui/MainWindow.h"
#include "gui/ResultTableWindow.h"

namespace {

// The view need not end in a null character, so its length goes along with its pointer.
QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

// Entries put on idleOnly_ are those that must not start while a command runs. The two save
// entries stay off that list, because saving only reads the window's inputs. The window's layout
// must exist before this runs, as the menu bar is hung on it.
void MainWindow::buildMenus()
{
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    // Each entry is the window's too, so its keys work wherever the focus is in it.
    auto entry = [this](QMenu* menu, const QString& name, const QString& text, auto run, QKeySequence keys = {}) {
        QAction* action = menu->addAction(text);
        // menuAction finds the entry by this name, among the actions that addAction registers with
        // the window.
        action->setObjectName(name);
        action->setShortcut(keys);
        addAction(action);
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    idleOnly_ << entry(file, QStringLiteral("OpenScenario"), QStringLiteral("&Open scenario..."),
                       [this] { openScenario(); }, QKeySequence::Open);
    entry(file, QStringLiteral("SaveScenario"), QStringLiteral("&Save scenario"), [this] { saveScenario(); },
          QKeySequence::Save);
    entry(file, QStringLiteral("SaveScenarioAs"), QStringLiteral("Save scenario &as..."),
          [this] { saveScenarioAs(); }, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    file->addSeparator();
    idleOnly_ << entry(file, QStringLiteral("AddToBatchFile"), QStringLiteral("&Add to batch file..."),
                       [this] { addToBatchFile(); });
    for (const Button b : {Button::RunBatch, Button::RunFromInput, Button::OptPartial}) {
        // Each of the three buttons must have an entry in WindowCommands(), because the search
        // result is dereferenced directly. The handler keeps a reference to that entry, not a
        // copy, so the table must outlive the menu.
        const WindowCommand& command =
            *std::find_if(WindowCommands().begin(), WindowCommands().end(),
                          [b](const WindowCommand& c) { return c.button == b; });
        idleOnly_ << entry(file, Q(command.name), Q(command.caption), [this, &command] { start(command); });
    }
    file->addSeparator();
    // Written out: the platform's standard keys for these are empty on some platforms.
    entry(file, QStringLiteral("CloseProgram"), QStringLiteral("&Close program"), [this] { close(); },
          QKeySequence(Qt::CTRL | Qt::Key_Q));
    // This also installs the standard askValue_ dialog, so a replacement given to setValueAsker
    // holds only when set after the menus are built.
    buildModelMenu(bar);
    entry(bar->addMenu(QStringLiteral("Ex&periments")), QStringLiteral("Experiments"),
          QStringLiteral("&Compare, sweep, precision..."), [this] {
              experiments()->show();
              experiments()->raise();
              experiments()->activateWindow();
          }, QKeySequence(Qt::CTRL | Qt::Key_E));
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    entry(help, QStringLiteral("InputFiles"), QStringLiteral("&Input files of the file commands"), [this] {
        inputFilesHelp()->show();
        inputFilesHelp()->raise();
        inputFilesHelp()->activateWindow();
    });
    entry(help, QStringLiteral("About"), QStringLiteral("&About TORIX"), [this] { showAbout(); });
}

// The window owns the page, and Qt::Window makes it a top-level window in spite of that parent.
// Closing it only hides it, so later calls return the same page with its size and position.
QTextBrowser* MainWindow::inputFilesHelp()
{
    if (!help_) {
        help_ = new QTextBrowser(this);
        help_->setWindowFlag(Qt::Window);
        help_->setWindowTitle(QStringLiteral("TORIX help: input files"));
        help_->setMarkdown(InputFilesHelp());
        help_->resize(760, 600);
    }
    return help_;
}

ResultTableWindow* MainWindow::results() const
{
    return results_;
}

// Searches the window's own actions rather than the menus, so an entry is found only if it was
// also added to the window. The first match wins, which is why object names have to differ.
QAction* MainWindow::menuAction(const QString& name) const
{
    for (QAction* action : actions())
        if (action->objectName() == name)
            return action;
    return nullptr;
}

// A relative name is resolved against the working directory, and the question shows the full path
// so that the user sees which file is meant. An empty field names no existing file and gives true
// without a question.
bool MainWindow::mayWriteResultFile()
{
    const QFileInfo result(field(Field::OutputFile)->text());
    return !result.exists() ||
           ask_(QStringLiteral("The result file %1 exists already. Replace it?").arg(result.absoluteFilePath()));
}

void MainWindow::leaveTypedField()
{
    // Remembered before the focus moves, since afterwards the Run button would be the answer. It
    // is null when no widget of the program has the focus, and then there is nothing to go back
    // to.
    QWidget* typing = QApplication::focusWidget();
    button(Button::Run)->setFocus(Qt::OtherFocusReason);
    if (typing)
        typing->setFocus(Qt::OtherFocusReason);
}

void MainWindow::addToBatchFile()
{
    if (isBusy())
        return;
    leaveTypedField();
    // The record is built before the file dialog opens, so an input that cannot be read is
    // reported, and the focus sent to its control, before the user has picked a file.
    std::string record;
    try {
        record = form_.BatchRecord();
    } catch (const std::exception& e) {
        reportError_(QString::fromUtf8(e.what()));
        const ErrorPlace place = PlaceOf(e);
        returnFocus(nullptr, &place);
        return;
    }
    // The file is added to, not replaced, so the dialog's overwrite question is turned off.
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Add to batch file"), QFileInfo(field(Field::InputFile)->text()).absoluteFilePath(),
        QStringLiteral("Batch input (*.dat);;All files (*)"), nullptr, QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return;
    QFile file(path);
    // After a last line without its end, the record would be read as that line's comment.
    bool lineOpen = false;
    // A new file fails to open here and an empty one has no last byte, so both leave lineOpen
    // false. A file ending in "7" gets a line break before the record; one ending in "7" and a
    // line break does not.
    if (file.open(QIODevice::ReadOnly) && file.size() > 0 && file.seek(file.size() - 1))
        lineOpen = file.read(1) != "\n";
    // Closed first because a QFile that is already open refuses a second open.
    file.close();
    const QByteArray text = (lineOpen ? QByteArray("\n") : QByteArray()) + QByteArray::fromStdString(record) + '\n';
    // Append keeps the records already there. The flush hands buffered bytes to the system now, so
    // a write that fails at that stage is still reported.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(text) != text.size() || !file.flush()) {
        reportError_(QStringLiteral("Could not write %1: %2").arg(path, file.errorString()));
        return;
    }
    setStatus(QStringLiteral("Record added to ") + QFileInfo(path).absoluteFilePath());
}

void MainWindow::showResultFile()
{
    if (!results_) {
        results_ = new ResultTableWindow(this);
        results_->setAttribute(Qt::WA_ShowWithoutActivating);
    }
    // One results window serves every file command, so a new result takes the place of the one
    // shown before.
    results_->showFile(QFileInfo(field(Field::OutputFile)->text()).absoluteFilePath());
    results_->show();
    // Beside the window, which keeps the focus on the button that ran the command, where
    // the platform activates a window shown anyway.
    activateWindow();
}

// Only the field's text changes here: the save dialog picks a name and writes nothing, and
// cancelling keeps the old text.
void MainWindow::browse(Field target, bool forOutput)
{
    FieldEdit* edit = field(target);
    const QString start = QFileInfo(edit->text()).absoluteFilePath();
    const QString caption = forOutput ? QStringLiteral("Result file") : QStringLiteral("Input file");
    const QString chosen = forOutput ? QFileDialog::getSaveFileName(this, caption, start)
                                     : QFileDialog::getOpenFileName(this, caption, start);
    if (!chosen.isEmpty())
        edit->setText(chosen);
}

void MainWindow::saveScenario()
{
    if (scenarioPath_.isEmpty())
        saveScenarioAs();
    else
        writeScenario(scenarioPath_);
}

void MainWindow::saveScenarioAs()
{
    leaveTypedField();  // before the dialog, which takes the focus without leaving the field
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save scenario"), scenarioPath_,
                                                QStringLiteral("Scenario (*.scenario);;All files (*)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".scenario");
    writeScenario(path);
}

// The path, the changed mark and the title are updated only after the whole text is written, so a
// failed save leaves the scenario marked as changed.
bool MainWindow::writeScenario(const QString& path)
{
    // The window's own texts: a command running on copies of them does not change them.
    leaveTypedField();
    QFile file(path);
    // The capture covers the controls only. The Model menu's choices live in the form and are
    // added separately.
    ScenarioText scenario = CaptureScenario(controls_);
    AddChoices(scenario, form_.Choices());  // the defaults left out: such a file is as it always was
    const QByteArray text = QByteArray::fromStdString(ScenarioFileText(scenario));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size() || !file.flush()) {
        reportError_(QStringLiteral("Could not write %1: %2").arg(path, file.errorString()));
        return false;
    }
    // The path may be a reference to scenarioPath_ itself, as when saving again under the same
    // name; the assignment then changes nothing.
    scenarioPath_ = path;
    scenarioChanged_ = false;
    showTitle();
    setStatus(QStringLiteral("Scenario saved to ") + QFileInfo(path).absoluteFilePath());
    return true;
}

// True means the caller may go on and lose the window's inputs. Inputs that were never saved to or
// opened from a file are not asked about.
bool MainWindow::keepOrDropEdits()
{
    if (scenarioPath_.isEmpty() || !scenarioChanged_)
        return true;
    switch (askUnsaved_(QFileInfo(scenarioPath_).fileName())) {
    case UnsavedAnswer::Save:
        // A save that fails counts as a cancel, so the edits are not lost with it.
        return writeScenario(scenarioPath_);
    case UnsavedAnswer::Discard:
        return true;
    case UnsavedAnswer::Cancel:
        break;
    }
    return false;
}

void MainWindow::openScenario()
{
    if (isBusy() || !keepOrDropEdits())
        return;
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open scenario"), scenarioPath_,
                                                      QStringLiteral("Scenario (*.scenario);;All files (*)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reportError_(QStringLiteral("Could not read %1: %2").arg(path, file.errorString()));
        return;
    }
    try {
        // Read whole before anything is shown: a bad file leaves the window as it was.
        const ScenarioText scenario =
            ParseScenarioFile(file.readAll().toStdString(), QFileInfo(path).fileName().toStdString());
        form_.ShowScenario(scenario);
    } catch (const std::exception& e) {
        reportError_(QString::fromStdString(e.what()));
        return;
    }
    gridsReplaced();
    // The choices came in through the form, not the menu, so the checks must be set to match.
    // Setting a check does not emit triggered, so no choice handler runs.
    syncChoices();
    setStatus({});  // the choices the file names
    scenarioPath_ = path;
    // Cleared after the inputs are shown, so a mark set while they were being filled in does not
    // remain.
    scenarioChanged_ = false;
    showTitle();
}

void MainWindow::showTitle()
{
    // "plan1.scenario[*] — TORIX": the platform shows the mark of a modified window at [*].
    setWindowTitle(scenarioPath_.isEmpty() ? Q(kWindowCaption)
                                           : QFileInfo(scenarioPath_).fileName() + QStringLiteral("[*] \u2014 ") +
                                                 Q(kWindowCaption));
    // A changed plan1.scenario reads "plan1.scenario*" where the platform marks with an asterisk;
    // unchanged, the placeholder is left out.
    setWindowModified(scenarioChanged_);
}
