#include "WindowTestBase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <QTest>

namespace {

void TypeKeys(const QString& text)
{
    // Each key goes to whatever has the focus, as typing does: the first key typed into a
    // grid cell opens its editor, the rest go to the editor.
    for (QChar ch : text)
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
}

}  // namespace

void WindowTest::SetUp()
{
    model_ = std::make_unique<ModelState>();
    window_ = std::make_unique<MainWindow>(*model_);
    window_->setErrorReporter([this](const QString& message) { errors_.push_back(message.toStdString()); });
    window_->setCloseConfirmer([this] {
        ++closeQuestions_;
        return closeAnswer_;
    });
    window_->setUnsavedAsker([this](const QString& name) {
        unsavedQuestions_.push_back(name.toStdString());
        return unsavedAnswer_;
    });
    window_->setAsker([this](const QString& question) {
        questions_.push_back(question.toStdString());
        return answer_;
    });
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
}

void WindowTest::TearDown()
{
    window_.reset();
    model_.reset();
}

std::string WindowTest::text(Field field) const
{
    return window_->field(field)->text().toStdString();
}

std::string WindowTest::heading(int period)
{
    std::string text = std::to_string(period);
    return std::string(text.size() < 2 ? 2 - text.size() : 0, ' ') + text;
}

std::string WindowTest::cell(Grid grid, int col, int row) const
{
    return window_->grid(grid)->cellText(col, row).toStdString();
}

void WindowTest::press(ControlRole control)
{
    QWidget* widget = window_->control(ControlOf(control).designerName);
    ASSERT_NE(widget, nullptr) << control;
    QTest::mouseClick(widget, Qt::LeftButton);
}

void WindowTest::click(ControlRole control)
{
    press(control);
    ASSERT_TRUE(waitIdle()) << control;
}

bool WindowTest::waitIdle(double seconds)
{
    QElapsedTimer timer;
    timer.start();
    while (window_ && window_->isBusy()) {
        if (timer.elapsed() > seconds * 1000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

bool WindowTest::waitUntil(const std::function<bool()>& done, double seconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > seconds * 1000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void WindowTest::typeInto(Field field, const QString& text)
{
    click(field);
    ASSERT_EQ(QApplication::focusWidget(), window_->field(field)) << field;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    TypeKeys(text);
}

void WindowTest::leave()
{
    click(Field::InputFile);
}

void WindowTest::typeAndLeave(Field field, const QString& text)
{
    typeInto(field, text);
    leave();
}

void WindowTest::typeIntoCell(Grid grid, int col, int row, const QString& text)
{
    GridWidget* g = window_->grid(grid);
    const QRect rect = g->dataCellRect(col, row);
    ASSERT_TRUE(g->viewport()->rect().contains(rect.center())) << grid << " " << col << "," << row;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, rect.center());
    TypeKeys(text);
}

void WindowTest::selectItem(PolicyList list, int index)
{
    // On the round mark: a short caption does not reach the middle of the item.
    QRadioButton* item = window_->policyList(list)->item(index);
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
}

void WindowTest::pressKey(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
    // A cell editor ends its edit on Return through a queued call.
    QCoreApplication::processEvents();
}

bool WindowTest::chooseFile(const QString& path, const std::function<void()>& open)
{
    // Answers the dialog once it shows; gives up after a while so the test ends.
    bool seen = false;
    int tries = 0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = QApplication::activeModalWidget();
        if (!dialog && ++tries < 200)
            return;
        answer.stop();
        if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
            seen = true;
            files->selectFile(path);
            // A save dialog keeps the name it started with: type the one wanted.
            if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(path);
            QMetaObject::invokeMethod(files, "accept");
        } else if (dialog) {
            dialog->close();
        }
    });
    answer.start(20);
    open();
    // As a window manager would, the window is active again once the dialog has gone.
    window_->activateWindow();
    waitUntil([this] { return QApplication::activeWindow() == window_.get(); }, 5);
    return seen;
}
