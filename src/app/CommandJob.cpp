/*
 * Runs one window command on its own thread against copies of a form's state. The constructor
 * takes the copies and starts Work, which runs the handler on a form of its own; Finish joins the
 * thread and carries the outcome over. Until then the caller follows the run through the progress
 * counts, the ended flag and the optional callback.
 */
#include "app/CommandJob.h"

#include <exception>

#include "app/ControlsCopy.h"
#include "sim/FigureBatches.h"

CommandJob::CommandJob(const WindowCommand& command, const MainForm& form, std::function<void()> ended)
    : command_(command),
      model_(std::make_unique<ModelState>(form.model())),
      charts_(form.charts()),
      jobs_(form.Jobs()),
      choices_(form.Choices()),
      whenEnded_(std::move(ended))
{
    CopyControls(form.controls(), before_);
    // before_ stays as taken, so that Finish can tell what the command changed in after_.
    after_ = before_;
    thread_ = std::thread([this] { Work(); });
}

CommandJob::~CommandJob()
{
    // The join is needed because destroying a std::thread that is still joinable terminates the
    // program.
    Cancel();
    if (thread_.joinable())
        thread_.join();
}

double CommandJob::ElapsedSeconds() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void CommandJob::Work()
{
    MainForm form(*model_, after_);
    form.SetJobs(jobs_);
    form.SetChoices(choices_);
    form.SetProgress(&progress_);
    FigureBatches batches;  // for the precision of the results' tooltips
    form.SetBatches(&batches);
    form.charts() = charts_;
    try {
        (form.*command_.handler)();
        result_ = {Outcome::Completed, form.Report(), {}, form.DemandNotes()};
    } catch (const CommandCancelled&) {
        result_ = {Outcome::Cancelled, form.Report().empty() ? "Cancelled" : form.Report(), {}, {}};
    } catch (const std::exception& e) {
        result_ = {Outcome::Failed, e.what(), PlaceOf(e), {}};
    }
    charts_ = form.charts();
    // The release store pairs with the acquire in Ended, so whoever sees true also sees result_
    // and charts_ as written above.
    ended_.store(true, std::memory_order_release);
    // This runs on the job's thread, so the callback must not itself call Finish or destroy the
    // job: a thread cannot join itself.
    if (whenEnded_)
        whenEnded_();
}

CommandJob::Result CommandJob::Finish(MainForm& form)
{
    if (thread_.joinable())
        thread_.join();
    if (result_.outcome != Outcome::Cancelled) {
        form.model() = *model_;
        ApplyChanges(before_, after_, form.controls());
        form.charts() = charts_;
    }
    return result_;
}
