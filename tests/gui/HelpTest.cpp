// The Help menu's page on the input files: README's section on them, shown with an
// example of each of the three formats.
#include <QAction>
#include <QFile>
#include <QTextBrowser>

#include "WindowTestBase.h"
#include "gui/InputFilesHelp.h"

namespace {

using Help = WindowTest;

TEST_F(Help, TheInputFilesPageShowsREADMEsSectionWithAnExampleOfEachFormat)
{
    window_->menuAction(QStringLiteral("InputFiles"))->trigger();
    QTextBrowser* page = window_->inputFilesHelp();
    ASSERT_TRUE(page->isVisible());
    EXPECT_TRUE(page->isWindow());
    const QString shown = page->toPlainText();
    for (const char* text : {"Input files of the file commands", "Run batch", "Run from input",
                             "Opt from partial input", "W_W 0 100 1 19 3 10 50 4 50 100 150 100",
                             "100 1 19 3 10 50 4 50 100 150 100", "100 1 19 2 8 100 30 4 0.5"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;
    // The Markdown is not shown as such.
    EXPECT_FALSE(shown.contains("**Run batch**"));

    // Written once: the page's text is README's, from the section's heading to the next.
    QFile readme(QStringLiteral(TORIX_README));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype first = text.indexOf("### Input files of the file commands\n");
    ASSERT_GE(first, 0);
    EXPECT_EQ(InputFilesHelp(), text.mid(first, text.indexOf("\n## ", first) - first));
}

}  // namespace
