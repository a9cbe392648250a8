/*
 * Answers the help and version options on the console, or else builds the dialogs, the main window
 * and the plug-in host and runs Qt's event loop until the editor closes.
 */
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstring>

#include "common/BuildVersion.h"
#include "editor/app/TForm1.h"
#include "editor/app/TQtQuestions.h"
#include "editor/app/TWindowPluginUi.h"
#include "editor/core/EditorFolders.h"

namespace {

const char* const Usage =
    "Usage: VTMapEditor [MAP]\n"
    "The map editor of Vantors II: opens MAP (a .vtm map, or a bitmap to import) when given.\n"
    "  --version   the program's version\n"
    "  --help      this text\n";

}  // namespace

int main(int argc, char** argv) {
    // Answered before Qt starts, so they need no display.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("VTMapEditor %s\n", kBuildVersion);
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VTMapEditor"));
    TQtQuestions questions;
    // The application's folder is known only once QApplication exists, so the folders are looked
    // up here.
    TForm1 window(questions, FindEditorFolders(QDir(QApplication::applicationDirPath()).absolutePath() +
                                               QLatin1Char('/')));
    // The window needs the questions in its constructor, so their parent can be set only
    // afterwards.
    questions.Parent = &window;
    TWindowPluginUi::Install(window);
    window.show();
    // The program's own name is dropped, leaving the map argument if there was one.
    window.FormShow(app.arguments().mid(1));
    return app.exec();
}
