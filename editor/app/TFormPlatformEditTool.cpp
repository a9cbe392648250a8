/*
 * Edits a private copy of one platform: working_ holds the values, and the text boxes are a view
 * of it. ReadValues parses the boxes into working_, and writeValues prints working_ back and
 * refreshes the quick box and the status text. Nudge and the flips read first, so text typed but
 * not yet taken over is not lost, then change working_ and write it out. The platform passed in is
 * never modified; after Cancel working_ may still hold edits, so Platform() is the result only
 * when Execute returned true.
 */
#include "editor/app/TFormPlatformEditTool.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/core/EditorRules.h"

using namespace EditorRules;

TFormPlatformEditTool::TFormPlatformEditTool(const RPlatform& platform, QWidget* parent)
    : QDialog(parent), working_(platform) {
    setWindowTitle(QStringLiteral("Edit Platform"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);

    auto* position = new QGroupBox(QStringLiteral("Position"), this);
    auto* grid = new QGridLayout(position);
    const char* names[4] = {"Y", "X", "X2", "Y2"};
    // Top above, left and right beside each other, bottom below.
    const QPoint cells[4] = {{1, 0}, {0, 1}, {2, 1}, {1, 2}};
    // The index e is the edge number that edits_, Nudge and ReadValues share, so the order Y, X,
    // X2, Y2 must stay the same in all of them. A cell is a (column, row) point while the grid
    // takes the row first: e = 2 has the cell {2, 1} and lands in row 1, column 2.
    for (int e = 0; e < 4; ++e) {
        auto* box = new QWidget(position);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(QString::fromLatin1(names[e]), box));
        edits_[e] = new QLineEdit(box);
        edits_[e]->setMaximumWidth(90);
        row->addWidget(edits_[e]);
        const bool vertical = e == 0 || e == 3;
        auto* less = new QToolButton(box);
        auto* more = new QToolButton(box);
        less->setArrowType(vertical ? Qt::UpArrow : Qt::LeftArrow);
        more->setArrowType(vertical ? Qt::DownArrow : Qt::RightArrow);
        row->addWidget(less);
        row->addWidget(more);
        connect(less, &QToolButton::clicked, this, [this, e] { Nudge(e, -1); });
        connect(more, &QToolButton::clicked, this, [this, e] { Nudge(e, 1); });
        // Fires on Enter or when the box loses the focus, so half-typed numbers are not rewritten
        // under the cursor.
        connect(edits_[e], &QLineEdit::editingFinished, this, [this] { ReadValues(); });
        grid->addWidget(box, cells[e].y(), cells[e].x());
    }
    layout->addWidget(position);

    auto* bounceGroup = new QGroupBox(QStringLiteral("Bounce"), this);
    auto* bounceRow = new QHBoxLayout(bounceGroup);
    bounce_ = new QComboBox(bounceGroup);
    bounce_->setEditable(true);
    bounce_->addItem(QStringLiteral("0"));
    // Offers the negative powers of two from -512 (p = 9) to -268435456 (p = 28). The box is
    // editable, so other values can be typed.
    for (int p = 9; p <= 28; ++p) bounce_->addItem(QString::number(-(qint64(1) << p)));
    bounceRow->addWidget(bounce_, 1);
    bounceRow->addWidget(new QLabel(QStringLiteral("Vantor version:"), bounceGroup));
    quick_ = new QComboBox(bounceGroup);
    quick_->setEditable(true);
    for (int q = 0; q <= 20; ++q) quick_->addItem(QString::number(q));
    bounceRow->addWidget(quick_);
    layout->addWidget(bounceGroup);
    // Typing and picking both come here and move only the quick box; working_.Bounce waits for the
    // next ReadValues. While updating_ is set the code itself is changing the text, and the quick
    // box is left alone.
    connect(bounce_, &QComboBox::currentTextChanged, this, [this] {
        if (!updating_) updateQuick();
    });
    connect(bounce_->lineEdit(), &QLineEdit::editingFinished, this, [this] { ReadValues(); });
    // textActivated reports only the user's choice, so the text updateQuick sets does not come
    // back here. updating_ keeps the bounce change from rewriting the quick box in turn.
    connect(quick_, &QComboBox::textActivated, this, [this](const QString& text) {
        const auto q = ParseInteger(text);
        if (!q) return;
        updating_ = true;
        bounce_->setCurrentText(FormatNumber(BounceOfQuickValue(*q)));
        updating_ = false;
    });

    auto* alignment = new QGroupBox(QStringLiteral("Alignment"), this);
    auto* alignRow = new QHBoxLayout(alignment);
    auto* flipH = new QPushButton(QStringLiteral("Flip Horizontal"), alignment);
    auto* flipV = new QPushButton(QStringLiteral("Flip Vertical"), alignment);
    // Push buttons in a dialog are auto-default and would take Enter while focused; without that,
    // Enter stays with Ok.
    flipH->setAutoDefault(false);
    flipV->setAutoDefault(false);
    status_ = new QPlainTextEdit(alignment);
    status_->setReadOnly(true);
    status_->setMaximumHeight(60);
    alignRow->addWidget(flipH);
    alignRow->addWidget(flipV);
    alignRow->addWidget(status_, 1);
    layout->addWidget(alignment);
    connect(flipH, &QPushButton::clicked, this, [this] { FlipHorizontal(); });
    connect(flipV, &QPushButton::clicked, this, [this] { FlipVertical(); });

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // Reads once more because a bounce picked from a list has changed only the box's text so
        // far, not working_.
        ReadValues();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Comes last because it fills every control, the status text included.
    writeValues();
}

bool TFormPlatformEditTool::Execute() {
    return exec() == QDialog::Accepted;
}

QString TFormPlatformEditTool::Status() const {
    return status_->toPlainText();
}

void TFormPlatformEditTool::writeValues() {
    // Holds back the bounce box's change handler; updateQuick then runs once below, after the new
    // bounce text it reads is in place.
    updating_ = true;
    edits_[0]->setText(FormatNumber(working_.Y));
    edits_[1]->setText(FormatNumber(working_.X));
    edits_[2]->setText(FormatNumber(working_.X2));
    edits_[3]->setText(FormatNumber(working_.Y2));
    bounce_->setCurrentText(FormatNumber(working_.Bounce));
    updating_ = false;
    updateQuick();
    updateStatus();
}

void TFormPlatformEditTool::ReadValues() {
    // Text that gives no number counts as 0, so an edge box left empty or unreadable sets that
    // edge to 0, and writeValues then shows it.
    const auto read = [](const QString& text) { return ParseNumber(text).value_or(0); };
    working_.Y = float(read(edits_[0]->text()));
    working_.X = float(read(edits_[1]->text()));
    working_.X2 = float(read(edits_[2]->text()));
    working_.Y2 = float(read(edits_[3]->text()));
    // A bounce the game's physics would not survive is not taken: the box goes back to the
    // bounce held before.
    const double bounce = read(bounce_->currentText());
    if (BounceInGameRange(bounce)) working_.Bounce = bounce;
    writeValues();
}

// A positive bounce has no quick value; the quick box then shows nothing.
void TFormPlatformEditTool::updateQuick() {
    // Works from the box's text, not from working_.Bounce, so the quick value follows a bounce
    // that is still being typed.
    const double b = ParseNumber(bounce_->currentText()).value_or(0);
    const auto q = QuickValue(b);
    quick_->setCurrentText(q ? QString::number(*q) : QString());
}

void TFormPlatformEditTool::updateStatus() {
    status_->setPlainText(FlipStatus(working_));
}

void TFormPlatformEditTool::Nudge(int edge, int direction) {
    ReadValues();
    // Same order as edits_. For example, Nudge(3, 1) with Y2 at 100 makes it 101, one unit further
    // down.
    float* field[4] = {&working_.Y, &working_.X, &working_.X2, &working_.Y2};
    *field[edge] += float(direction);
    writeValues();
}

void TFormPlatformEditTool::FlipHorizontal() {
    ReadValues();
    // The flip is kept as the order of the two edges: X = 10, X2 = 50 becomes X = 50, X2 = 10, and
    // a second flip restores them. Code using the result can't assume that X is the smaller one.
    std::swap(working_.X, working_.X2);
    writeValues();
}

void TFormPlatformEditTool::FlipVertical() {
    ReadValues();
    std::swap(working_.Y, working_.Y2);
    writeValues();
}
