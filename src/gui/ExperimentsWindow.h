#pragma once
// The "TORIX experiments" window, beside the charts: policies compared on the same demand,
// sweeps of one or two inputs, and the precision of the main window's last Run or
// Optimize, each with its table (and chart) to export.
//
// Compare and Sweep run on the scenario Run would run (app/ExperimentInputs.h), read when
// the user starts them, on a thread of their own (ExperimentJob): meanwhile the window
// shows their progress with a Cancel button (Esc), its own Run buttons and the main
// window's command buttons and file commands are disabled. A cancelled or failed work
// leaves what the tabs showed before; a failure's message is shown as the main window shows
// one. Work is not started while a command of the main window runs.

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/ExperimentJob.h"
#include "app/ProgressText.h"

class CompareTab;
class ExperimentSource;
class PrecisionTab;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class SweepTab;

class ExperimentsWindow : public QWidget {
public:
    using ErrorReporter = std::function<void(const QString& message)>;

    // A window of its own, owned by `parent` (the main window, which is also its `source`).
    ExperimentsWindow(QWidget* parent, ExperimentSource& source);
    ~ExperimentsWindow() override;

    // Replaces the message box, for callers that must not block on it.
    void setErrorReporter(ErrorReporter reporter) { reportError_ = std::move(reporter); }

    QTabWidget* tabs() const { return tabs_; }
    CompareTab* compare() const { return compare_; }
    SweepTab* sweep() const { return sweep_; }
    PrecisionTab* precision() const { return precision_; }
    QProgressBar* progressBar() const { return bar_; }
    QPushButton* cancelButton() const { return cancel_; }
    QString statusText() const;
    bool isBusy() const { return job_ != nullptr; }

    // The precision of the main window's last Run or Optimize, as its fields show them.
    void showPrecision();

    // For the tabs: work to run off the window's thread, named and counted for its
    // progress; `completed` runs on the window's thread once the work has completed, and
    // returns what the status line adds (notes on the demand).
    struct Work {
        QString caption;
        ProgressUnit unit = ProgressUnit::Runs;
        int runs = 0;
        ExperimentJob::Work work;
        std::function<QString()> completed;
    };
    void start(Work work);
    // A failure before any work starts (an input that cannot be read).
    void report(const QString& message);
    ExperimentSource& source() { return source_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showProgress();
    void finish();
    void setBusy(bool busy);
    void setStatus(const QString& text);

    ExperimentSource& source_;
    ErrorReporter reportError_;
    QTabWidget* tabs_;
    CompareTab* compare_;
    SweepTab* sweep_;
    PrecisionTab* precision_;
    QProgressBar* bar_;
    QPushButton* cancel_;
    QLabel* status_;
    std::unique_ptr<ExperimentJob> job_;
    Work running_;
    QTimer poll_;
};
