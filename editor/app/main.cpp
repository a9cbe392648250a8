#include <QApplication>
#include <QDir>

#include "editor/app/TForm1.h"
#include "editor/app/TQtQuestions.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VTMapEditor"));
    TQtQuestions questions;
    TForm1 window(questions, QDir(QApplication::applicationDirPath()).absolutePath() + QLatin1Char('/'));
    questions.Parent = &window;
    window.show();
    window.FormShow(app.arguments().mid(1));
    return app.exec();
}
