/*
 * Waits for one key press and turns it into a virtual key code. The read-only memo holds the
 * focus, and an event filter on it and on the form takes the key before either handles it. result_
 * starts as the current code and changes only on a key or None, so Cancel needs no undoing.
 */
#include "editor/app/TGetKeyForm.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/core/VirtualKeys.h"

TGetKeyForm::TGetKeyForm(quint16 current, QWidget* parent) : QDialog(parent), result_(current) {
    setWindowTitle(QStringLiteral("GetKeyForm"));
    // With these hints the window has a title but no close button, leaving the two buttons and the
    // keys as the ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    memo_ = new QPlainTextEdit(this);
    memo_->setReadOnly(true);
    memo_->setPlainText(QStringLiteral(
        "Press a key to change the shortcut\nClick None to Remove the current shortcut\nOr click "
        "Cancel\n\nNote: Ctrl is used by VTMapEditor as the Auto Click"));
    layout->addWidget(memo_);
    auto* row = new QHBoxLayout;
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* none = new QPushButton(QStringLiteral("None"), this);
    // Neither button takes the focus, so every key reaches the form.
    cancel->setFocusPolicy(Qt::NoFocus);
    none->setFocusPolicy(Qt::NoFocus);
    cancel->setDefault(true);
    row->addWidget(cancel);
    row->addWidget(none);
    layout->addLayout(row);
    connect(cancel, &QPushButton::clicked, this, [this] { PressCancel(); });
    connect(none, &QPushButton::clicked, this, [this] { PressNone(); });
    memo_->installEventFilter(this);
    installEventFilter(this);
    memo_->setFocus();
}

quint16 TGetKeyForm::Execute() {
    exec();
    return Result();
}

void TGetKeyForm::PressNone() {
    result_ = 0;
    accept();
}

void TGetKeyForm::PressCancel() {
    reject();
}

bool TGetKeyForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Qt gives a keypad digit and the same digit of the main row one key code, so the keypad
        // flag is passed along to tell them apart.
        result_ = VirtualKeyFromQt(key->key(), key->modifiers() & Qt::KeypadModifier);
        accept();
        // The event ends here; otherwise Escape would reach QDialog and reject instead of being
        // taken as a key.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TGetKeyForm::mousePressEvent(QMouseEvent* event) {
    // A click on the form's bare area puts the focus back on the memo.
    memo_->setFocus();
    QDialog::mousePressEvent(event);
}
