/*
 * Runs one command of the main form on controls held in memory. The session's fields, policy
 * choice and grid cells are entered first, then the button's handler is looked up by command name
 * and called, and what it wrote is printed as tab-separated lines. Setup writes are forgotten just
 * before the press, so they stay out of the report.
 */
#include "cli/WindowSession.h"

#include <exception>
#include <set>

#include "app/MainForm.h"
#include "app/MemoryControls.h"
#include "app/WindowLayout.h"

namespace {

// A name absent here makes the at() lookup throw, which ends the session with status 1.
const std::map<std::string, void (MainForm::*)()> kButtons = {
    {"run", &MainForm::Button1Click},
    {"eoq", &MainForm::Button3Click},
    {"optimize", &MainForm::Button4Click},
    {"instance", &MainForm::Button6Click},
    {"transient", &MainForm::Button7Click},
    {"batch", &MainForm::Button9Click},
    {"run-from-input", &MainForm::Button5Click},
    {"opt-partial", &MainForm::Button8Click},
};

// Writes one line per field written, in order; the instance grid's result rows come as
// one line each, at the point where the command first wrote them.
void ReportWrites(const MemoryControls& controls, std::ostream& out)
{
    std::set<int> rowsShown;
    for (const auto& write : controls.Writes()) {
        if (write.row < 0) {
            const ControlSpec* entry = FindControl(write.control);
            // The text comes from the controls at report time, not from the write record; a
            // control without a spec goes by its own name.
            out << (entry ? entry->caption : write.control) << '\t' << controls.Text(write.control)
                << '\n';
            continue;
        }
        // A row past 4 prints nothing, as the loop below ends there. If row 3 is written first,
        // rows 3 and 4 print, and a later write to row 2 adds row 2 alone.
        if (write.control != "StringGrid2" || write.row < 2 || rowsShown.contains(write.row))
            continue;
        // The command writes rows 2..4 column by column: show all three together.
        for (int row = write.row; row <= 4; ++row) {
            if (!rowsShown.insert(row).second)
                continue;
            out << controls.Cell("StringGrid2", 0, row);
            for (int col = 1; col < controls.ColCount("StringGrid2"); ++col)
                out << '\t' << controls.Cell("StringGrid2", col, row);
            out << '\n';
        }
    }
}

}  // namespace

int RunWindowSession(const WindowSession& session, ModelState& model, std::ostream& out,
                     std::ostream& err)
{
    // Declared before the form that uses it, so it is destroyed after it.
    MemoryControls controls;
    MainForm form(model, controls);
    if (session.jobs)
        form.SetJobs(*session.jobs);
    form.SetNotes(&err);
    bool pressed = false;
    try {
        for (const auto& [field, text] : session.fields)
            controls.SetText(field, text);
        const bool instance = session.command == "instance";
        if (session.policyItem)
            controls.SetItemIndex(instance ? "RadioGroup2" : "RadioGroup1", *session.policyItem);
        form.Initiate();
        if (session.pattern) {
            for (std::size_t i = 0; i < session.pattern->size(); ++i)
                controls.SetCell("StringGrid1", 1, static_cast<int>(i) + 1, (*session.pattern)[i]);
            form.SignalNoise();
            form.ModifyInstance();
        }
        if (session.requirements) {
            for (std::size_t j = 0; j < session.requirements->size(); ++j)
                controls.SetCell("StringGrid2", static_cast<int>(j) + 1, 1, (*session.requirements)[j]);
        }
        controls.ForgetWrites();
        // Set before the call, so a handler that throws midway still gets its writes reported.
        pressed = true;
        (form.*kButtons.at(session.command))();
    } catch (const std::exception& e) {
        if (pressed)
            ReportWrites(controls, out);
        err << e.what() << '\n';
        return 1;
    }
    ReportWrites(controls, out);
    return 0;
}
