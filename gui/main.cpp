// torix: the main window.
#include <QApplication>
#include <memory>

#include "gui/MainWindow.h"
#include "model/ModelState.h"

// Shows one window over one model until Qt's event loop ends.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    auto model = std::make_unique<ModelState>();
    // Declared after the model, so destroyed before it.
    MainWindow window(*model);
    window.show();
    return app.exec();
}
