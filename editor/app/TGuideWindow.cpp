/*
 * Displays a local guide file in a separate top-level window that can be shown again with another
 * path.
 */
#include "editor/app/TGuideWindow.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

TGuideWindow::TGuideWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("VTMapEditor guide"));
    resize(640, 560);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(true);
    layout->addWidget(browser_);
}

void TGuideWindow::Show(const QString& path) {
    browser_->setSource(QUrl::fromLocalFile(path));
    // show() alone leaves an already open window behind the others.
    show();
    raise();
    activateWindow();
}
