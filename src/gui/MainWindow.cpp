#include "gui/MainWindow.h"

#include "batch/FileCommandSettings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <iostream>
#include <system_error>

#include "app/InputFields.h"
#include "app/ModelChoices.h"
#include "app/ExtendedText.h"
#include "app/PrecisionText.h"
#include "app/ProgressText.h"
#include "app/ResultInputs.h"
#include "app/WindowCommands.h"
#include "app/WindowLayout.h"
#include "gui/AboutText.h"
#include "gui/ChartsWindow.h"
#include "gui/ExperimentsWindow.h"
#include "gui/FocusLeaveWatcher.h"
#include "gui/ProgressBar.h"
#include "gui/ResultTableWindow.h"

namespace {

// Often enough that the bar moves smoothly. The end of a command is not waited for: its
// thread asks for showProgress as soon as it has ended.
constexpr int kPollMilliseconds = 50;

// Tahoma where it exists, otherwise a sans-serif of about its width: the captions were
// sized for it.
QFont WindowFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans Condensed")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The status after a command: what it says, then the notes on its demand (a note does not
// stop the user: it stays in the status line until the next command); empty notes aside.
QString WithNotes(QString status, const std::vector<std::string>& notes)
{
    for (const std::string& note : notes)
        if (!note.empty())
            status += (status.isEmpty() ? QString() : QStringLiteral("  ")) + Q(note);
    return status;
}

// The canvas the controls are built on, in a scroll area that fills the window; the
// window's font first, since the grids size their columns by it.
QScrollArea* NewScrollArea(QWidget* window)
{
    window->setFont(WindowFont());
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* scroll = new QScrollArea(window);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // the first control takes the focus at start, as ever
    scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* canvas = new QWidget;
    canvas->setObjectName(QStringLiteral("Canvas"));
    canvas->setFixedSize(kClientWidth, kClientHeight);
    scroll->setWidget(canvas);
    layout->addWidget(scroll);
    return scroll;
}

}  // namespace

MainWindow::MainWindow(ModelState& model, QWidget* parent)
    : QWidget(parent), scroll_(NewScrollArea(this)), widgets_(BuildWindowWidgets(canvas())), controls_(widgets_),
      form_(model, controls_)
{
    setWindowTitle(Q(kWindowCaption));
    reportError_ = [this](const QString& message) {
        QMessageBox::critical(this, Q(kWindowCaption), message);
    };
    // Every question here would replace a file or stop work: No is its default, and what Esc
    // and a stray Enter or Space choose.
    ask_ = [this](const QString& question) {
        return QMessageBox::question(this, Q(kWindowCaption), question, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
    askUnsaved_ = [this](const QString& name) {
        const auto answer = QMessageBox::question(
            this, Q(kWindowCaption), QStringLiteral("The scenario %1 has changes that are not saved. Save them?").arg(name),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        return answer == QMessageBox::Save      ? UnsavedAnswer::Save
               : answer == QMessageBox::Discard ? UnsavedAnswer::Discard
                                                : UnsavedAnswer::Cancel;
    };
    confirmClose_ = [this] {
        return QMessageBox::question(this, Q(kWindowCaption), CloseQuestion(), QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
    form_.SetNotes(&std::cerr);
    poll_.setInterval(kPollMilliseconds);
    connect(&poll_, &QTimer::timeout, this, &MainWindow::showProgress);
    wire();
    attempt(&MainForm::Initiate);
    watchInputs();
    fitToScreen();
}

void MainWindow::showWhole(QWidget* control)
{
    // Not ensureWidgetVisible, which shows no more of a field than its text cursor.
    constexpr int kMargin = 4;
    const QRect place(control->mapTo(canvas(), QPoint(0, 0)), control->size());
    scroll_->ensureVisible(place.center().x(), place.center().y(), place.width() / 2 + kMargin,
                           place.height() / 2 + kMargin);
}

void MainWindow::fitToScreen()
{
    const QSize designed(kClientWidth, kClientHeight + layout()->menuBar()->sizeHint().height());
    const QRect screenRoom = screen()->availableGeometry();
    // What the window manager adds around the window: a title bar and a thin frame.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QSize room = screenRoom.size() - QSize(2 * frame, 2 * frame + titleBar);
    QSize size = designed.boundedTo(room);
    // A scroll bar in one direction takes room from the other.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (size.height() < designed.height())
        size.setWidth(std::min(room.width(), designed.width() + bar));
    if (size.width() < designed.width())
        size.setHeight(std::min(room.height(), designed.height() + bar));
    resize(size);
    if (size != designed)
        move(screenRoom.topLeft());
}

MainWindow::~MainWindow()
{
    // No handler may run while the widgets go: the form they call is gone first.
    delete focusWatcher_;
    if (job_) {
        job_.reset();
        QApplication::restoreOverrideCursor();
    }
}

std::optional<ErrorPlace> MainWindow::attempt(void (MainForm::*command)())
{
    return attempt([&] { (form_.*command)(); });
}

std::optional<ErrorPlace> MainWindow::attempt(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        reportError_(QString::fromUtf8(e.what()));
        return PlaceOf(e);
    }
    return std::nullopt;
}

void MainWindow::returnFocus(QPushButton* origin, const ErrorPlace* failure)
{
    if (failure) {
        if (const Field* f = std::get_if<Field>(&failure->control)) {
            field(*f)->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (const Grid* g = std::get_if<Grid>(&failure->control)) {
            grid(*g)->setFocus(Qt::OtherFocusReason);
            grid(*g)->setCurrentCell(failure->row - 1, failure->col - 1);
            return;
        }
    }
    if (origin && origin->isVisible())
        origin->setFocus(Qt::OtherFocusReason);
}

void MainWindow::wire()
{
    focusWatcher_ = new FocusLeaveWatcher(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && canvas()->isAncestorOf(now))
            showWhole(now);
    });
    // While a command runs the inputs are read-only, so nothing can have changed.
    // Both handlers replace the grids: what they replace can be had back with Undo. A pass
    // through N or mu without a change keeps the grids, and what the user typed there.
    using Report = FocusLeaveWatcher::Report;
    auto watchSetUp = [this](Field left, Report report, void (MainForm::*handler)()) {
        focusWatcher_->watch(field(left), report, [this, left, handler](const QString& textOnArrival) {
            if (isBusy())
                return;
            gridUndo_.Keep(controls_, form_.model(), left, textOnArrival.toStdString());
            attempt(handler);
            gridsReplaced();
        });
    };
    watchSetUp(Field::PatternLength, Report::OnlyChanged, &MainForm::Initiate);
    watchSetUp(Field::MeanLevel, Report::OnlyChanged, &MainForm::Initiate);
    watchSetUp(Field::Horizon, Report::EveryLeave, &MainForm::ModifyInstance);
    GridWidget* pattern = grid(Grid::Pattern);
    focusWatcher_->watch(pattern, [this, pattern] {
        pattern->commitOpenEditor();
        if (!isBusy()) {
            attempt(&MainForm::SignalNoise);
            updateCharts();
        }
    });

    for (const WindowCommand& command : WindowCommands())
        connect(button(*command.button), &QPushButton::clicked, this, [this, &command] { start(command); });
    connect(button(Button::Close), &QPushButton::clicked, this, &QWidget::close);
    connect(button(Button::Cancel), &QPushButton::clicked, this, [this] {
        if (job_)
            job_->Cancel();
    });
    button(Button::Cancel)->setShortcut(Qt::Key_Escape);
    auto* run = new QShortcut(Qt::Key_F5, this);
    connect(run, &QShortcut::activated, this, [this] {
        if (button(Button::Run)->isEnabled())
            button(Button::Run)->click();
    });
    // A field with typing of its own to undo takes Ctrl+Z first (FieldEdit).
    auto* undo = new QShortcut(QKeySequence::Undo, this);
    connect(undo, &QShortcut::activated, this, [this] {
        if (isBusy() || !gridUndo_.Available())
            return;
        gridUndo_.Swap(controls_, form_.model());
        gridsReplaced();
    });
    connect(button(Button::Charts), &QPushButton::clicked, this, [this] {
        charts()->show();
        charts()->raise();
        charts()->activateWindow();
    });
    connect(button(Button::About), &QPushButton::clicked, this, &MainWindow::showAbout);
    connect(button(Button::BrowseInput), &QPushButton::clicked, this,
            [this] { browse(Field::InputFile, false); });
    connect(button(Button::BrowseOutput), &QPushButton::clicked, this,
            [this] { browse(Field::OutputFile, true); });
    buildMenus();
}

void MainWindow::start(const WindowCommand& command)
{
    if (job_)
        return;
    // As a click does, a shortcut takes the focus to the button first: the handlers of the
    // field the user leaves run before the command reads it.
    QPushButton* origin = command.button ? button(*command.button) : nullptr;
    if (origin && origin->isVisible())
        origin->setFocus(Qt::OtherFocusReason);
    if (IsFileCommand(command)) {
        // What the command would refuse is said before the question about its result file.
        if (const std::optional<ErrorPlace> refused =
                attempt([&] { form_.RefuseUnrunnable(*command.file); })) {
            returnFocus(origin, &*refused);
            return;
        }
        if (!mayWriteResultFile())
            return;
    }
    setStatus({});
    if (!command.atOnce) {
        try {
            // Queued to the window's thread; an event still queued when the window goes is
            // dropped with it.
            job_ = std::make_unique<CommandJob>(command, form_, [this] {
                QMetaObject::invokeMethod(this, &MainWindow::showProgress, Qt::QueuedConnection);
            });
        } catch (const std::system_error&) {
            // No thread for the command (a process limit): it runs on the window's own.
        }
    }
    if (!job_) {
        const std::optional<ErrorPlace> failure = attempt(command.handler);
        if (!failure) {
            computed(command);
            setStatus(WithNotes({}, form_.DemandNotes()));
        }
        updateCharts();
        returnFocus(origin, failure ? &*failure : nullptr);
        return;
    }
    setBusy(true);
    showProgress();
    poll_.start();
}

void MainWindow::showProgress()
{
    if (!job_)
        return;
    if (job_->Ended()) {
        finish();
        return;
    }
    const ProgressView view = DescribeProgress(job_->command(), job_->Counts(), job_->ElapsedSeconds());
    ShowOnBar(*progressBar(), view);
    setStatus(QString::fromStdString(view.text));
}

void MainWindow::finish()
{
    poll_.stop();
    const CommandJob::Result result = job_->Finish(form_);
    const QString caption = Q(job_->command().caption);
    QPushButton* origin = job_->command().button ? button(*job_->command().button) : nullptr;
    const double seconds = job_->ElapsedSeconds();
    if (result.outcome == CommandJob::Outcome::Completed) {
        computed(job_->command());
        showPrecision();
    }
    job_.reset();
    setBusy(false);
    updateCharts();
    // Before the message box, which gives the focus back to where it was.
    returnFocus(origin, result.outcome == CommandJob::Outcome::Failed ? &result.place : nullptr);
    switch (result.outcome) {
    case CommandJob::Outcome::Completed:
        setStatus(WithNotes(result.message.empty()
                                ? QStringLiteral("%1 done in %2 s").arg(caption).arg(seconds, 0, 'f', 1)
                                : QString::fromStdString(result.message),
                            result.demandNotes));
        break;
    case CommandJob::Outcome::Cancelled: setStatus(QString::fromStdString(result.message)); break;
    case CommandJob::Outcome::Failed:
        setStatus(caption + QStringLiteral(" failed"));
        reportError_(QString::fromStdString(result.message));
        break;
    }
}

void MainWindow::watchInputs()
{
    for (int i = 0; i < kFieldCount; ++i) {
        const ControlRole input = static_cast<Field>(i);
        connect(widgets_.fields[i], &QLineEdit::textChanged, this, [this, input] { inputChanged(input); });
    }
    for (const PolicyList l : {PolicyList::LongRun, PolicyList::Instance})
        connect(&policyList(l)->group(), &QButtonGroup::idToggled, this, [this, l](int, bool on) {
            if (on)
                inputChanged(l);
        });
    grid(Grid::Pattern)->setEditedHandler([this] {
        inputChanged(Grid::Pattern);
        refreshSignal();
    });
    grid(Grid::Instance)->setEditedHandler([this] { inputChanged(Grid::Instance); });
    for (const Grid g : {Grid::Pattern, Grid::Instance})
        grid(g)->setGrowHandler([this, g](int rows, int cols) { growForPaste(g, rows, cols); });
    connect(field(Field::ForecastErrorSD), &QLineEdit::textChanged, this, &MainWindow::refreshSignal);
}

void MainWindow::inputChanged(const ControlRole& input)
{
    const Field* f = std::get_if<Field>(&input);
    if (!f || ParameterOf(*f))
        scenarioEdited();
    for (const Results r : AllResults()) {
        const ResultGroup& group = GroupOf(r);
        if (std::find(group.inputs.begin(), group.inputs.end(), input) != group.inputs.end())
            markOutOfDate(r, Q(NameOfInput(input)));
    }
}

void MainWindow::scenarioEdited()
{
    if (!scenarioPath_.isEmpty() && !scenarioChanged_) {
        scenarioChanged_ = true;
        showTitle();
    }
}

void MainWindow::markOutOfDate(Results results, const QString& name)
{
    const ResultGroup& group = GroupOf(results);
    for (const Field result : group.results)
        if (!field(result)->text().isEmpty())
            field(result)->addOutOfDateCause(name);
    if (group.planRows && !controls_.Cell(Grid::Instance, 1, 2).empty())
        grid(Grid::Instance)->setRowsOutOfDate(2);
}

void MainWindow::resultsFresh(Results results)
{
    const ResultGroup& group = GroupOf(results);
    for (const Field result : group.results)
        field(result)->clearOutOfDate();
    if (group.planRows)
        grid(Grid::Instance)->setRowsOutOfDate(0);
}

void MainWindow::showPrecision()
{
    const std::optional<RunPrecision>& precision = form_.charts().precision;
    if (!precision)
        return;
    for (const auto& [f, figure] : PrecisionFields(*precision)) {
        std::string tip = PrecisionTip(field(f)->text().toStdString(), *figure, *precision);
        // The share of demand met from stock has no field of its own: it goes with P{X>=0}.
        if (f == Field::NonStockoutProbability && form_.charts().distribution) {
            if (!tip.empty())
                tip += '\n';
            tip += FillRateTip(form_.charts().distribution->fillRate, *precision);
        }
        field(f)->setPrecision(Q(tip));
    }
}

void MainWindow::computed(const WindowCommand& command)
{
    if (IsFileCommand(command))
        showResultFile();
    for (const Results r : AllResults()) {
        const ResultGroup& group = GroupOf(r);
        if (std::find(group.commands.begin(), group.commands.end(), command.button) != group.commands.end())
            resultsFresh(r);
    }
}

void MainWindow::gridsReplaced()
{
    inputChanged(Grid::Pattern);
    inputChanged(Grid::Instance);
    refreshSignal();
}

void MainWindow::growForPaste(Grid which, int rows, int cols)
{
    const bool pattern = which == Grid::Pattern;
    GridWidget* g = grid(which);
    const int has = pattern ? g->gridRows() - 1 : g->gridCols() - 1;
    const Field size = pattern ? Field::PatternLength : Field::Horizon;
    const int most = static_cast<int>(ParameterOf(size)->bounds.high);
    const int reach = pattern ? rows - 1 : cols - 1;
    const int wanted = std::min(reach, most);
    if (isBusy() || wanted <= has)
        return;
    const QString name = Q(CaptionOf(size));
    if (!ask_(QStringLiteral("The pasted cells reach period %1, beyond %2 = %3. Set %2 to %4 and paste them?")
                  .arg(reach)
                  .arg(name)
                  .arg(has)
                  .arg(wanted)))
        return;
    // The set-up handler regenerates the grid; the values read from it are put back.
    auto cellOf = [pattern](int period) { return pattern ? std::pair{1, period} : std::pair{period, 1}; };
    std::vector<std::string> kept;
    for (int i = 1; i <= has; ++i)
        kept.push_back(controls_.Cell(which, cellOf(i).first, cellOf(i).second));
    gridUndo_.Keep(controls_, form_.model(), size, field(size)->text().toStdString());
    field(size)->setText(QString::number(wanted));
    if (attempt(pattern ? &MainForm::Initiate : &MainForm::ModifyInstance))
        return;
    for (int i = 1; i <= has; ++i)
        controls_.SetCell(which, cellOf(i).first, cellOf(i).second, kept[i - 1]);
    gridsReplaced();
}

void MainWindow::refreshSignal()
{
    if (isBusy())
        return;
    // Quietly: a cell or sigma still being typed is marked in the window already.
    try {
        form_.SignalNoise();
        resultsFresh(Results::Signal);
    } catch (const std::exception& e) {
        const ControlRole named = PlaceOf(e).control;
        markOutOfDate(Results::Signal,
                      Q(NameOfInput(std::holds_alternative<Field>(named) ? named : ControlRole(Grid::Pattern))));
    }
    updateCharts();
}

void MainWindow::setCommandsEnabled(bool enabled)
{
    for (const WindowCommand& command : WindowCommands())
        button(*command.button)->setEnabled(enabled);
    for (const Button browse : {Button::BrowseInput, Button::BrowseOutput})
        button(browse)->setEnabled(enabled);
    for (QAction* action : idleOnly_)
        action->setEnabled(enabled);
    if (charts_)
        charts_->setCommandsEnabled(enabled);
}

void MainWindow::setBusy(bool busy)
{
    setCommandsEnabled(!busy);
    for (FieldEdit* edit : widgets_.fields)
        edit->setReadOnly(busy || edit->isOutputOnly());
    for (GridWidget* g : widgets_.grids)
        g->setLocked(busy);
    for (RadioGroup* list : widgets_.lists)
        list->setEnabled(!busy);
    progressBar()->setVisible(busy);
    button(Button::Cancel)->setVisible(busy);
    // The command's button is disabled now; the focus would move on to the next enabled
    // button (Close program). Cancel takes it instead: a key pressed meanwhile stops nothing
    // but the command.
    if (busy)
        button(Button::Cancel)->setFocus(Qt::OtherFocusReason);
    if (busy)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

void MainWindow::setStatus(const QString& text)
{
    const QString status = WithNotes(text, {ChoicesNote(form_.Choices())});
    widgets_.status->setText(status);
    widgets_.status->setToolTip(status);
}

QString MainWindow::statusText() const
{
    return widgets_.status->text();
}

ChartsWindow* MainWindow::charts()
{
    if (!charts_) {
        charts_ = new ChartsWindow(this);
        charts_->setCurveRequest([this] { start(CostCurveCommand()); });
        charts_->setCommandsEnabled(!isBusy());
        charts_->showData(form_.charts());
    }
    return charts_;
}

ExperimentsWindow* MainWindow::experiments()
{
    if (!experiments_)
        experiments_ = new ExperimentsWindow(this, *this);
    return experiments_;
}

void MainWindow::updateCharts()
{
    if (charts_)
        charts_->showData(form_.charts());
    if (experiments_)
        experiments_->showPrecision();
}

void MainWindow::showAbout()
{
    QMessageBox::about(this, QStringLiteral("About TORIX"), AboutText());
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!keepOrDropEdits()) {
        event->ignore();
        return;
    }
    // A running command is stopped (a file command keeps its whole lines) and not waited for
    // any longer than its next report; only then is the user asked first.
    if (job_ && !confirmClose_()) {
        event->ignore();
        return;
    }
    if (job_) {
        poll_.stop();
        job_.reset();
        setBusy(false);
    }
    if (charts_)
        charts_->close();
    if (experiments_)
        experiments_->close();
    if (results_)
        results_->close();
    if (help_)
        help_->close();
    event->accept();
}

QWidget* MainWindow::control(std::string_view designerName) const
{
    auto it = widgets_.all.find(designerName);
    return it == widgets_.all.end() ? nullptr : it->second;
}

QString MainWindow::ResultText(Field f) const
{
    return field(f)->text().trimmed();
}

QString MainWindow::CloseQuestion() const
{
    const QString question = QStringLiteral("A command is running. Stop it and close TORIX?");
    if (!job_ || !job_->command().file)
        return question;
    return QStringLiteral("%1 is running. Stopping it leaves %2 with the whole lines written so far. "
                          "Stop it and close TORIX?")
        .arg(Q(job_->command().caption),
             QString::fromStdString(AbsoluteFileName(field(Field::OutputFile)->text().trimmed().toStdString())));
}
