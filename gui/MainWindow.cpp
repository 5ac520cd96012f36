/*
 * Builds the window's widgets, puts the control layer and the form over them, and turns button
 * clicks and focus changes into form commands. Those commands go through attempt, which hands an
 * exception's message to reportError_ instead of letting it escape into Qt's event loop. The
 * lookups by name at the end return null for an unknown name, so the names used in wire must exist
 * in the control table.
 */
#include "gui/MainWindow.h"

#include <QMessageBox>
#include <exception>
#include <iostream>

#include "app/WindowLayout.h"
#include "gui/FocusLeaveWatcher.h"

namespace {

// Tahoma where it exists, otherwise a sans-serif of about its width: the captions were
// sized for it.
QFont WindowFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans Condensed")});
    // The style hint guides Qt's choice when none of the families is installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

template <class Map>
auto* Find(const Map& widgets, std::string_view name)
{
    auto it = widgets.find(name);
    return it == widgets.end() ? nullptr : it->second;
}

// The widgets must exist before the control layer that refers to them.
WindowWidgets BuildOn(QWidget* window)
{
    // The font is set first because the builder copies it for the panel captions and measures
    // column widths with it.
    window->setFont(WindowFont());
    return BuildWindowWidgets(window);
}

}  // namespace

// Members are initialised in the order the class declares them: controls_ is built from widgets_
// and form_ from controls_, so those declarations must keep their order.
MainWindow::MainWindow(ModelState& model, QWidget* parent)
    : QWidget(parent), widgets_(BuildOn(this)), controls_(widgets_), form_(model, controls_)
{
    setWindowTitle(Q(kWindowCaption));
    setFixedSize(kClientWidth, kClientHeight);
    // Set before Initiate runs below, since attempt would otherwise call an empty function on a
    // failure.
    reportError_ = [this](const QString& message) {
        QMessageBox::critical(this, Q(kWindowCaption), message);
    };
    form_.SetNotes(&std::cerr);
    wire();
    attempt(&MainForm::Initiate);
}

MainWindow::~MainWindow()
{
    // No handler may run while the widgets go: the form they call is gone first.
    delete focusWatcher_;
}

void MainWindow::attempt(void (MainForm::*command)())
{
    try {
        (form_.*command)();
    } catch (const std::exception& e) {
        reportError_(QString::fromUtf8(e.what()));
    }
}

void MainWindow::wire()
{
    focusWatcher_ = new FocusLeaveWatcher(this);
    focusWatcher_->watch(field("Edit4"), [this] { attempt(&MainForm::Initiate); });
    focusWatcher_->watch(field("Edit24"), [this] { attempt(&MainForm::Initiate); });
    focusWatcher_->watch(field("Edit7"), [this] { attempt(&MainForm::ModifyInstance); });
    GridWidget* pattern = grid("StringGrid1");
    // The open cell edit is committed first so that SignalNoise reads what was just typed.
    focusWatcher_->watch(pattern, [this, pattern] {
        pattern->commitOpenEditor();
        attempt(&MainForm::SignalNoise);
    });

    const std::pair<const char*, void (MainForm::*)()> commands[] = {
        {"Button1", &MainForm::Button1Click}, {"Button3", &MainForm::Button3Click},
        {"Button4", &MainForm::Button4Click}, {"Button5", &MainForm::Button5Click},
        {"Button6", &MainForm::Button6Click}, {"Button7", &MainForm::Button7Click},
        {"Button8", &MainForm::Button8Click}, {"Button9", &MainForm::Button9Click},
    };
    // The command is captured by value, as the array is gone once wire returns.
    for (const auto& [name, command] : commands)
        connect(button(name), &QPushButton::clicked, this, [this, command] { attempt(command); });
    connect(button("Button2"), &QPushButton::clicked, this, &QWidget::close);
}

QWidget* MainWindow::control(std::string_view name) const
{
    return Find(widgets_.all, name);
}

FieldEdit* MainWindow::field(std::string_view name) const
{
    return Find(widgets_.fields, name);
}

GridWidget* MainWindow::grid(std::string_view name) const
{
    return Find(widgets_.grids, name);
}

RadioGroup* MainWindow::radioGroup(std::string_view name) const
{
    return Find(widgets_.groups, name);
}

QPushButton* MainWindow::button(std::string_view name) const
{
    return Find(widgets_.buttons, name);
}
