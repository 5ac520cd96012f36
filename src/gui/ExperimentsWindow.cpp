/*
 * Runs one piece of work at a time for the tabs, off the window's thread, and shows its progress,
 * outcome and errors. A tab hands its work to start(), which builds the job and turns the busy
 * state on; a timer and the job's own queued calls then lead to showProgress(), which hands over
 * to finish() once the job has ended. Whether job_ is set is the one sign of being busy, so each
 * way out resets it and undoes the busy state. The window reaches the main window only through its
 * source.
 */
#include "gui/ExperimentsWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>
#include <system_error>

#include "app/PrecisionText.h"
#include "gui/CompareTab.h"
#include "gui/ExperimentSource.h"
#include "gui/PrecisionTab.h"
#include "gui/ProgressBar.h"
#include "gui/SweepTab.h"

namespace {

// As the main window polls its commands.
constexpr int kPollMilliseconds = 50;

}  // namespace

ExperimentsWindow::ExperimentsWindow(QWidget* parent, ExperimentSource& source)
    : QWidget(parent, Qt::Window), source_(source), tabs_(new QTabWidget(this)), compare_(new CompareTab(*this)),
      sweep_(new SweepTab(*this)), precision_(new PrecisionTab(this)), bar_(new QProgressBar(this)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this)), status_(new QLabel(this))
{
    setWindowTitle(QStringLiteral("TORIX experiments"));
    // An experiments window left open does not keep the application running once the other windows
    // are closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(1100, 760);
    reportError_ = [this](const QString& message) { QMessageBox::critical(this, windowTitle(), message); };
    tabs_->addTab(compare_, QStringLiteral("&Compare"));
    tabs_->addTab(sweep_, QStringLiteral("&Sweep"));
    tabs_->addTab(precision_, QStringLiteral("&Precision"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    auto* foot = new QHBoxLayout;
    foot->addWidget(status_, 1);
    foot->addWidget(bar_);
    foot->addWidget(cancel_);
    layout->addLayout(foot);
    status_->setObjectName(QStringLiteral("Status"));
    bar_->setVisible(false);
    cancel_->setVisible(false);
    cancel_->setShortcut(Qt::Key_Escape);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (job_)
            job_->Cancel();
    });
    new QShortcut(QKeySequence::Close, this, [this] { close(); });
    poll_.setInterval(kPollMilliseconds);
    connect(&poll_, &QTimer::timeout, this, &ExperimentsWindow::showProgress);
    showPrecision();
}

ExperimentsWindow::~ExperimentsWindow()
{
    // The main window may be going too (this is its child): only the work is stopped.
    if (job_) {
        job_.reset();
        // Override cursors form a stack for the whole application, so the one setBusy(true) pushed
        // must be popped here, although the rest of setBusy() is skipped.
        QApplication::restoreOverrideCursor();
    }
}

QString ExperimentsWindow::statusText() const
{
    return status_->text();
}

void ExperimentsWindow::showPrecision()
{
    const ChartData& data = source_.ExperimentCharts();
    std::vector<QString> shown;
    // Without a precision the list stays empty; otherwise it holds one text per field, in the
    // order PrecisionFields gives them.
    if (data.precision)
        for (const auto& [field, figure] : PrecisionFields(*data.precision))
            shown.push_back(source_.ResultText(field));
    precision_->show(data, shown);
}

void ExperimentsWindow::report(const QString& message)
{
    reportError_(message);
}

void ExperimentsWindow::start(Work work)
{
    if (job_)
        return;
    if (source_.CommandRunning()) {
        setStatus(QStringLiteral("%1 not started: a command of the main window is running").arg(work.caption));
        return;
    }
    // Stored before the job exists, because showProgress() and finish() read the caption, the
    // counts and the completion function from here.
    running_ = std::move(work);
    try {
        // Queued to the window's thread; an event still queued when the window goes is dropped with it.
        job_ = std::make_unique<ExperimentJob>(running_.work, [this] {
            QMetaObject::invokeMethod(this, &ExperimentsWindow::showProgress, Qt::QueuedConnection);
        });
    } catch (const std::system_error& e) {
        setStatus(running_.caption + QStringLiteral(" failed"));
        reportError_(QString::fromUtf8(e.what()));
        return;
    }
    // Reached only once the job has been made, so a thread that could not start leaves no busy
    // state to undo.
    setBusy(true);
    showProgress();
    poll_.start();
}

void ExperimentsWindow::showProgress()
{
    // A queued call can still arrive after finish() or closeEvent() has reset the job.
    if (!job_)
        return;
    if (job_->Ended()) {
        finish();
        return;
    }
    const ProgressView view = DescribeProgress(running_.caption.toStdString(), running_.unit, running_.runs,
                                               job_->Counts(), job_->ElapsedSeconds());
    ShowOnBar(*bar_, view);
    setStatus(QString::fromStdString(view.text));
}

void ExperimentsWindow::finish()
{
    poll_.stop();
    const ExperimentJob::Result result = job_->Finish();
    // Read before the reset below, which destroys the job that holds it.
    const double seconds = job_->ElapsedSeconds();
    job_.reset();
    // The busy state ends before any outcome is shown: the message box blocks, and the cursor and
    // the held commands must be back by then.
    setBusy(false);
    switch (result.outcome) {
    case ExperimentJob::Outcome::Completed: {
        // Runs before the status is set, since its notes end that line: 12.34 seconds with notes
        // reads "done in 12.3 s", two spaces, then the notes.
        const QString notes = running_.completed();
        setStatus(QStringLiteral("%1 done in %2 s").arg(running_.caption).arg(seconds, 0, 'f', 1) +
                  (notes.isEmpty() ? QString() : QStringLiteral("  ") + notes));
        break;
    }
    case ExperimentJob::Outcome::Cancelled: setStatus(QString::fromStdString(result.message)); break;
    case ExperimentJob::Outcome::Failed:
        setStatus(running_.caption + QStringLiteral(" failed"));
        reportError_(QString::fromStdString(result.message));
        break;
    }
}

// Calls must come in pairs, one false for each true, or the cursor stack is left uneven.
void ExperimentsWindow::setBusy(bool busy)
{
    compare_->setBusy(busy);
    sweep_->setBusy(busy);
    // The main window's commands wait, as they wait for one another.
    source_.HoldCommands(busy);
    bar_->setVisible(busy);
    cancel_->setVisible(busy);
    if (busy)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

void ExperimentsWindow::setStatus(const QString& text)
{
    status_->setText(text);
    status_->setToolTip(text);
}

void ExperimentsWindow::closeEvent(QCloseEvent* event)
{
    // Closing stops the work: nothing it would have shown is kept.
    if (job_) {
        poll_.stop();
        // Reset without finish(), so the completion function is not called and the tabs keep what
        // they showed.
        job_.reset();
        setBusy(false);
        setStatus(QStringLiteral("Cancelled"));
    }
    event->accept();
}
