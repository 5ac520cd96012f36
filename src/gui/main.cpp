// torix: the main window.
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/Version.h"
#include "gui/MainWindow.h"
#include "model/ModelState.h"

int main(int argc, char** argv)
{
    // Answered before the windowing layer starts, so it needs no display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("torix %.*s\n", static_cast<int>(kTorixVersion.size()), kTorixVersion.data());
        return 0;
    }
    QApplication app(argc, argv);
    auto model = std::make_unique<ModelState>();
    MainWindow window(*model);
    window.show();
    return app.exec();
}
