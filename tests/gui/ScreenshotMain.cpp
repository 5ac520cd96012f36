// Starts the window as the program does and saves what the screen shows of it, for
// checking the look by eye (run under a display):
//   gui_screenshot FILE.png [start|screen|progress|charts|grid40|results|help|compare|sweep|precision]
// start: the window at start; screen: the whole screen with the window at start (a small or
// scaled screen); progress: a Run of 2000000 periods a second in; charts: the charts window
// after Run, Optimize... in turn; grid40: the instance grid at T = 40 after Run instance;
// results: the results window after Run batch on examples/batch.dat (run from the
// repository); help: the help page on the input files; compare, sweep, precision: the
// experiments window's tab after a comparison of the policies, a sweep of sigma and L, a Run.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <cstdio>
#include <cstring>
#include <memory>

#include "gui/ChartsWindow.h"
#include "gui/CompareTab.h"
#include "gui/ExperimentsWindow.h"
#include "gui/SweepTab.h"
#include "gui/MainWindow.h"
#include "gui/ResultTableWindow.h"

namespace {

QPixmap Shot(QWidget& widget)
{
    QPixmap shot = widget.screen()->grabWindow(widget.winId());
    return shot.isNull() || shot.size() != widget.size() ? widget.grab() : shot;
}

void Type(MainWindow& window, Field field, const char* text)
{
    QLineEdit* edit = window.field(field);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    QTest::mouseClick(window.field(Field::InputFile), Qt::LeftButton);
}

void RunAndWait(MainWindow& window, Button button)
{
    QTest::mouseClick(window.button(button), Qt::LeftButton);
    while (window.isBusy())
        QTest::qWait(20);
}

// The experiments window after its work for the scene (compare, sweep or precision).
QWidget* Experiments(MainWindow& window, const char* scene)
{
    Type(window, Field::PatternLength, "12");
    Type(window, Field::RunLength, "20000");
    if (std::strcmp(scene, "precision") == 0)
        RunAndWait(window, Button::Run);
    ExperimentsWindow* experiments = window.experiments();
    experiments->show();
    if (!QTest::qWaitForWindowExposed(experiments))
        return nullptr;
    QPushButton* run = nullptr;
    if (std::strcmp(scene, "compare") == 0) {
        run = experiments->compare()->runButton();
    } else if (std::strcmp(scene, "sweep") == 0) {
        SweepTab* sweep = experiments->sweep();
        experiments->tabs()->setCurrentWidget(sweep);
        sweep->levels(0)->setText(QStringLiteral("10:60:10"));
        sweep->chooseInput(1, Input::LeadTime);
        sweep->levels(1)->setText(QStringLiteral("1,3"));
        for (const Policy& p : kPolicies)
            sweep->policies()->box(p.code)->setChecked(p.code == kPolicyWagnerWhitin || p.code == kPolicySs);
        run = sweep->runButton();
    } else {
        experiments->tabs()->setCurrentIndex(2);
    }
    if (run) {
        QTest::mouseClick(run, Qt::LeftButton);
        while (experiments->isBusy())
            QTest::qWait(20);
    }
    return experiments;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: gui_screenshot FILE.png "
                             "[start|screen|progress|charts|grid40|results|help|compare|sweep|precision]\n");
        return 2;
    }
    const char* scene = argc > 2 ? argv[2] : "start";
    auto model = std::make_unique<ModelState>();
    MainWindow window(*model);
    window.show();
    window.activateWindow();
    // Leaving a field runs its handler only while the window has the focus.
    if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitForWindowActive(&window))
        return 1;
    QTest::qWait(300);
    QWidget* shown = &window;
    if (std::strcmp(scene, "progress") == 0) {
        Type(window, Field::Horizon, "40");
        Type(window, Field::RunLength, "2000000");
        QTest::mouseClick(window.button(Button::Run), Qt::LeftButton);
        QTest::qWait(900);
    } else if (std::strcmp(scene, "charts") == 0) {
        Type(window, Field::PatternLength, "12");
        Type(window, Field::Horizon, "12");
        RunAndWait(window, Button::Optimize);
        RunAndWait(window, Button::RunInstance);
        RunAndWait(window, Button::Run);
        QTest::mouseClick(window.button(Button::Charts), Qt::LeftButton);
        shown = window.charts();
        if (!QTest::qWaitForWindowExposed(shown))
            return 1;
    } else if (std::strcmp(scene, "grid40") == 0) {
        Type(window, Field::Horizon, "40");
        RunAndWait(window, Button::RunInstance);
    } else if (std::strcmp(scene, "results") == 0) {
        window.setAsker([](const QString&) { return true; });  // a result file of an earlier shot
        Type(window, Field::InputFile, "examples/batch.dat");
        Type(window, Field::OutputFile, QDir::temp().filePath("torix-screenshot.xla").toLocal8Bit().constData());
        Type(window, Field::RunLength, "10000");
        RunAndWait(window, Button::RunBatch);
        shown = window.results();
        if (!shown || !QTest::qWaitForWindowExposed(shown))
            return 1;
    } else if (std::strcmp(scene, "help") == 0) {
        window.menuAction(QStringLiteral("InputFiles"))->trigger();
        shown = window.inputFilesHelp();
        if (!QTest::qWaitForWindowExposed(shown))
            return 1;
    } else if (std::strcmp(scene, "compare") == 0 || std::strcmp(scene, "sweep") == 0 ||
               std::strcmp(scene, "precision") == 0) {
        if (!(shown = Experiments(window, scene)))
            return 1;
    }
    QTest::qWait(500);
    const bool whole = std::strcmp(scene, "screen") == 0;
    const QPixmap picture = whole ? window.screen()->grabWindow(0) : Shot(*shown);
    const bool saved = picture.save(QString::fromLocal8Bit(argv[1]));
    return saved ? 0 : 1;
}
