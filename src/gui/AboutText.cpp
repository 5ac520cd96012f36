/*
 * Fills a small HTML page with the program's version, the Qt version and a table built from the
 * fixed list below, so a library appears only if it has an entry there.
 */
#include "gui/AboutText.h"

#include <QtGlobal>

#include "app/Version.h"

namespace {

struct Library {
    const char* name;
    const char* use;
    const char* licence;
};

// The texts go into the HTML unescaped, so a character with a meaning there, such as an ampersand,
// has to be written as an entity.
const Library kLibraries[] = {
    {"Qt 6 (Core, Gui, Widgets)", "the window", "GNU LGPL version 3"},
    {"Qt Charts 6", "the charts window", "GNU GPL version 3"},
    {"Qt SVG 6", "charts saved as SVG", "GNU LGPL version 3"},
    {"CLI11", "torix-cli's options", "BSD 3-Clause"},
    {"GoogleTest", "the tests (not shipped)", "BSD 3-Clause"},
    {"Google Benchmark", "the benchmarks (not shipped)", "Apache 2.0"},
};

}  // namespace

QString AboutText()
{
    // QT_VERSION_STR is the Qt version compiled against, which may differ from the library loaded
    // at run time.
    QString text = QStringLiteral("<h3>TORIX %1</h3>"
                                  "<p>Long-run simulation, lot sizing and safety-stock optimization "
                                  "for one item with cyclic demand.</p><p>Built with Qt %2.</p><table>")
                       .arg(QString::fromUtf8(kTorixVersion.data(), qsizetype(kTorixVersion.size())),
                            QStringLiteral(QT_VERSION_STR));
    for (const Library& library : kLibraries)
        text += QStringLiteral("<tr><td>%1</td><td>&nbsp;%2</td><td>&nbsp;%3</td></tr>")
                    .arg(QString::fromUtf8(library.name), QString::fromUtf8(library.use),
                         QString::fromUtf8(library.licence));
    return text + QStringLiteral("</table>");
}
