#pragma once

#include <QDialog>

class QPlainTextEdit;

// "GetKeyForm": the first key pressed becomes the shortcut's key; "None" removes the key and
// "Cancel" keeps the current one.
class TGetKeyForm final : public QDialog {
public:
    explicit TGetKeyForm(quint16 current, QWidget* parent = nullptr);
    // Shows the dialog and returns the resulting key code (codes below 6 as 0).
    quint16 Execute();
    quint16 Result() const { return result_ < 6 ? 0 : result_; }

    void PressNone();
    void PressCancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    quint16 result_;
    QPlainTextEdit* memo_ = nullptr;
};
