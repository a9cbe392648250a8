#pragma once

#include <QWidget>

class QTextBrowser;

// The editor's guide in a window of its own, for a system where no browser opens it.
class TGuideWindow final : public QWidget {
public:
    explicit TGuideWindow(QWidget* parent = nullptr);

    // Shows the guide at path (links inside it followed here, others given to the system).
    void Show(const QString& path);
    QTextBrowser* Browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};
