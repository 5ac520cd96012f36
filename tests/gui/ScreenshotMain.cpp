// Starts the window as the program does and saves what the screen shows of it at start,
// for checking the layout by eye: gui_screenshot FILE.png (run under a display).
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "gui/MainWindow.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: gui_screenshot FILE.png\n");
        return 2;
    }
    auto model = std::make_unique<ModelState>();
    MainWindow window(*model);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QTest::qWait(500);
    QPixmap shot = window.screen()->grabWindow(window.winId());
    if (shot.isNull() || shot.size() != window.size())
        shot = window.grab();
    return shot.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
