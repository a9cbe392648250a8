#include <QApplication>
#include <QDir>

#include "editor/app/TForm1.h"
#include "editor/app/TQtQuestions.h"
#include "editor/app/TWindowPluginUi.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VTMapEditor"));
    TQtQuestions questions;
    TForm1 window(questions, QDir(QApplication::applicationDirPath()).absolutePath() + QLatin1Char('/'));
    questions.Parent = &window;
    TWindowPluginUi::Install(window);
    window.show();
    window.FormShow(app.arguments().mid(1));
    return app.exec();
}
