// The main window's Model menu: the choices beside the fields (app/ModelChoices.h), one group
// of exclusive entries per option of the choice tables, as torix-cli's --rng, --demand,
// --unmet and --service choose them; and the cost curve, a command of its own.
#include <QAction>
#include <QActionGroup>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <exception>
#include <functional>

#include "app/ModelChoices.h"
#include "app/ResultInputs.h"
#include "app/WindowCommands.h"
#include "app/WindowLayout.h"
#include "gui/ChartsWindow.h"
#include "gui/MainWindow.h"

namespace {

QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A menu label as text: without the mnemonic's "&".
QString Plain(std::string_view label)
{
    return Q(label).remove(QLatin1Char('&'));
}

// One entry of an option: its object name ("keyword-name", e.g. "demand-gamma"), its text,
// whether the choices name it, and what choosing it does to them (false: nothing chosen).
struct ChoiceEntry {
    QString name, text;
    std::function<bool(const ModelChoices&)> isChosen;
    std::function<bool(ModelChoices&)> choose;
};

// The entries of an option whose value `part` picks out of the choices (const or not).
template <class Option, class Part>
std::vector<ChoiceEntry> EntriesOf(const Option& option, Part part)
{
    std::vector<ChoiceEntry> entries;
    for (const auto& choice : option.choices) {
        const auto value = choice.value;
        QString text = Q(choice.label);
        if (value == option.Default())
            text += QStringLiteral(" (default)");
        entries.push_back({Q(option.keyword) + '-' + Q(choice.name), text,
                           [part, value](const ModelChoices& c) { return part(c) == value; },
                           [part, value](ModelChoices& c) {
                               part(c) = value;
                               return true;
                           }});
    }
    return entries;
}

}  // namespace

void MainWindow::buildModelMenu(QMenuBar* bar)
{
    askValue_ = [this](const QString& question, const QString& current) -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getText(this, Q(kWindowCaption), question, QLineEdit::Normal, current, &ok);
        return ok ? std::optional(text) : std::nullopt;
    };
    QMenu* menu = bar->addMenu(QStringLiteral("&Model"));
    auto group = [this, menu](std::string_view label, std::vector<ChoiceEntry> entries) {
        QMenu* sub = menu->addMenu(Q(label));
        auto* exclusive = new QActionGroup(sub);
        for (ChoiceEntry& e : entries) {
            QAction* action = sub->addAction(e.text);
            action->setObjectName(e.name);
            action->setCheckable(true);
            exclusive->addAction(action);
            addAction(action);  // found by menuAction, its keys work anywhere in the window
            idleOnly_ << action;
            choiceEntries_.emplace_back(action, e.isChosen);
            connect(action, &QAction::triggered, this, [this, choose = e.choose, option = Plain(label)] {
                ModelChoices choices = form_.Choices();
                if (choose(choices) && choices != form_.Choices()) {
                    form_.SetChoices(choices);
                    choicesChanged(option);
                }
                syncChoices();  // a refused choice leaves the check where it was
            });
        }
    };
    group(kUniformOption.label, EntriesOf(kUniformOption, [](auto& c) -> auto& { return c.demand.uniforms; }));
    group(kDemandOption.label, EntriesOf(kDemandOption, [](auto& c) -> auto& { return c.demand.model; }));
    group(kUnmetOption.label, EntriesOf(kUnmetOption, [](auto& c) -> auto& { return c.unmet; }));
    std::vector<ChoiceEntry> service;
    for (const auto& choice : kServiceOption.choices) {
        const bool cost = choice.value == ServiceGoal::Cost;
        service.push_back({Q(kServiceOption.keyword) + '-' + Q(choice.name),
                           Q(choice.label) + (cost ? QStringLiteral(" (default)") : QStringLiteral("...")),
                           [value = choice.value](const ModelChoices& c) { return c.Service() == value; },
                           [this, cost](ModelChoices& c) {
                               if (cost)
                                   c.fillRateTarget.reset();
                               return cost || askFillRateTarget(c);
                           }});
    }
    group(kServiceOption.label, std::move(service));
    syncChoices();
    menu->addSeparator();
    const WindowCommand& curve = CostCurveCommand();
    QAction* action = menu->addAction(QStringLiteral("Cost &curve"));
    action->setObjectName(Q(curve.name));
    action->setToolTip(QStringLiteral("Optimize's cost at 21 safety stocks around the fractile value, in the charts"));
    addAction(action);
    idleOnly_ << action;
    connect(action, &QAction::triggered, this, [this, &curve] {
        charts()->show();
        start(curve);
    });
}

void MainWindow::syncChoices()
{
    for (const auto& [action, isChosen] : choiceEntries_)
        action->setChecked(isChosen(form_.Choices()));
}

void MainWindow::choicesChanged(const QString& option)
{
    markOutOfDate(Results::LongRun, option);  // what Run and Optimize computed
    scenarioEdited();
    setStatus({});
}

bool MainWindow::askFillRateTarget(ModelChoices& choices)
{
    const QString current = choices.fillRateTarget ? Q(FillRateTargetText(*choices.fillRateTarget)) : QString();
    const std::optional<QString> text = askValue_(
        QStringLiteral("Fill-rate target: the share of demand met from stock on hand that Optimize seeks "
                       "(above 0, at most 1)"),
        current);
    if (!text)
        return false;
    try {
        choices.fillRateTarget = ReadFillRateTarget(text->toStdString());
    } catch (const std::exception& e) {
        reportError_(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}
