/*
 * Builds the window and keeps it in step with the form, which holds the state. An edit or a click
 * goes to a form method, and refresh then copies the form's fields back into the widgets. The
 * window closes from refresh once the form has set Closed, so a button whose checks fail leaves it
 * open. The form is held by reference and must outlive the dialog.
 */
#include "plugins/addtexture/AddTextureDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QPushButton* button(const char* name, const char* caption, QWidget* parent) {
    auto* b = new QPushButton(QLatin1String(caption), parent);
    b->setObjectName(QLatin1String(name));
    // Buttons in a QDialog are auto-default otherwise, and Enter in an edit box would click one of
    // them.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* edit(const char* name, bool readOnly, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(readOnly);
    return e;
}

// Setting a text moves the cursor to its end. Without the comparison, typing in the middle of a
// box would lose its place at each key, because refresh runs after every edit.
void setText(QLineEdit* e, const QString& text) {
    if (e->text() != text) e->setText(text);
}

}  // namespace

TAddTextureDialog::TAddTextureDialog(TAddTextureForm& form, QWidget* parent) : QDialog(parent), form_(form) {
    setWindowTitle(QLatin1String(TAddTextureForm::Caption));
    edtVTgfx_ = edit("edtVTgfx", false, this);
    edtName_ = edit("edtName", false, this);
    edtOImage_ = edit("edtOImage", true, this);
    edtNImage_ = edit("edtNImage", true, this);
    memInfo_ = new QPlainTextEdit(this);
    memInfo_->setObjectName(QStringLiteral("memInfo"));
    memInfo_->setReadOnly(true);
    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setMinimumSize(128, 128);
    image1_->setAlignment(Qt::AlignCenter);
    image1_->setFrameShape(QFrame::StyledPanel);
    QPushButton* locate = button("Button1", "Locate VTgfx", this);
    QPushButton* choose = button("Button2", "Choose file", this);
    QPushButton* chooseNew = button("Button4", "Choose file", this);
    QPushButton* ok = button("Button3", "Ok", this);
    QPushButton* cancel = button("Button5", "Cancel", this);

    auto* grid = new QGridLayout;
    // The order fixes the grid rows, and the buttons placed below rely on it: rows 0, 2 and 3 get
    // one, the sprite name in row 1 none.
    const std::pair<const char*, QLineEdit*> rows[] = {{"VTgfx:", edtVTgfx_},
                                                       {"Sprite:", edtName_},
                                                       {"Original File:", edtOImage_},
                                                       {"New File:", edtNImage_}};
    int row = 0;
    for (const auto& [caption, box] : rows) {
        auto* label = new QLabel(QLatin1String(caption), this);
        label->setBuddy(box);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        ++row;
    }
    grid->addWidget(locate, 0, 2);
    grid->addWidget(choose, 2, 2);
    grid->addWidget(chooseNew, 3, 2);
    auto* previews = new QHBoxLayout;
    previews->addWidget(memInfo_, 2);
    previews->addWidget(image1_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(previews);
    layout->addLayout(buttons);
    resize(520, 360);

    // textEdited fires for the user's typing but not for setText, so the writes made by refresh do
    // not come back to the form as edits.
    connect(edtVTgfx_, &QLineEdit::textEdited, this,
            [this](const QString& t) { form_.edtVTgfxChange(t), refresh(); });
    connect(edtName_, &QLineEdit::textEdited, this,
            [this](const QString& t) { form_.edtNameChange(t), refresh(); });
    connect(locate, &QPushButton::clicked, this, [this] { form_.Button1Click(), refresh(); });
    connect(choose, &QPushButton::clicked, this, [this] { form_.Button2Click(), refresh(); });
    connect(chooseNew, &QPushButton::clicked, this, [this] { form_.Button4Click(), refresh(); });
    connect(ok, &QPushButton::clicked, this, [this] { form_.Button3Click(), refresh(); });
    connect(cancel, &QPushButton::clicked, this, [this] { form_.Button5Click(), refresh(); });
    // Shows what the form loaded and pre-filled before this window was built.
    refresh();
}

// Escape and the window's close button arrive here. The form is told first, so that its Result is
// false when Execute returns it.
void TAddTextureDialog::reject() {
    form_.Button5Click();
    QDialog::reject();
}

void TAddTextureDialog::refresh() {
    setText(edtVTgfx_, form_.edtVTgfx);
    setText(edtName_, form_.edtName);
    setText(edtOImage_, form_.edtOImage);
    setText(edtNImage_, form_.edtNImage);
    const QString info = form_.memInfo.join(QLatin1Char('\n'));
    // The comparison keeps the selection and scroll position when the preview has not changed.
    if (memInfo_->toPlainText() != info) memInfo_->setPlainText(info);
    showPicture();
    if (form_.Closed) done(form_.Result ? Accepted : Rejected);
}

void TAddTextureDialog::showPicture() {
    if (!form_.Image.Loaded) {
        // Clears the preview of an earlier picture after a load that failed.
        image1_->clear();
        return;
    }
    // Stretched to the box.
    image1_->setPixmap(QPixmap::fromImage(form_.Image.Picture().scaled(
        image1_->contentsRect().size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

// The pixmap is a copy scaled to the label's size at that moment, so it is made again from the
// form's picture whenever the window changes size.
void TAddTextureDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    showPicture();
}
