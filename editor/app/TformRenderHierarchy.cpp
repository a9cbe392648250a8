/*
 * Edits a layer order in place. The buttons change order_ and rebuild the list through fill, and a
 * tick writes the entry's Visible flag at once. List rows and order_.Entries share their indices,
 * so the list must be refilled after a change of order. Closing the dialog in any way keeps what
 * was changed.
 */
#include "editor/app/TformRenderHierarchy.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TformRenderHierarchy::TformRenderHierarchy(TDynamicRenderArray& order, QWidget* parent)
    : QDialog(parent), order_(order) {
    setWindowTitle(QStringLiteral("Hierarchy"));
    auto* layout = new QHBoxLayout(this);
    list_ = new QListWidget(this);
    layout->addWidget(list_);
    auto* column = new QVBoxLayout;
    const std::pair<const char*, void (TformRenderHierarchy::*)()> buttons[] = {
        {"Move Up", &TformRenderHierarchy::MoveUp},
        {"Move Down", &TformRenderHierarchy::MoveDown},
        {"Reverse", &TformRenderHierarchy::ToggleReverse},
        {"Default", &TformRenderHierarchy::Default},
    };
    for (const auto& [caption, action] : buttons) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        // Buttons in a dialog are auto-default unless told otherwise, and Enter could then move a
        // layer instead of pressing Ok.
        b->setAutoDefault(false);
        // The action is copied into the lambda because the table of buttons is gone once the
        // constructor returns.
        connect(b, &QPushButton::clicked, this, [this, action = action] { (this->*action)(); });
        column->addWidget(b);
    }
    column->addStretch();
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(ok);
    layout->addLayout(column);
    connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (filling_) return;
        order_.Entries[size_t(list_->row(item))].Visible = item->checkState() == Qt::Checked;
    });
    fill(0);
}

void TformRenderHierarchy::fill(int selected) {
    // Setting an item's flags already emits itemChanged, before its tick is set. Without this
    // guard the handler would see an unticked item and store false in Visible before the line
    // below reads it.
    filling_ = true;
    list_->clear();
    for (const auto& e : order_.Entries) {
        QString text = TDynamicRenderArray::LayerName(e.Layer);
        if (e.Reverse) text += QStringLiteral(" {reverse}");
        auto* item = new QListWidgetItem(text, list_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(e.Visible ? Qt::Checked : Qt::Unchecked);
    }
    list_->setCurrentRow(selected);
    filling_ = false;
}

void TformRenderHierarchy::MoveUp() {
    const int row = list_->currentRow();
    // No range is checked here: on row 0 this asks for a swap with row -1, and the list is rebuilt
    // only if Exchange returns true. The selection follows the moved layer, so repeated clicks
    // keep moving it.
    if (order_.Exchange(row, row - 1)) fill(row - 1);
}

void TformRenderHierarchy::MoveDown() {
    const int row = list_->currentRow();
    if (order_.Exchange(row, row + 1)) fill(row + 1);
}

void TformRenderHierarchy::ToggleReverse() {
    const int row = list_->currentRow();
    if (row < 0 || row >= TDynamicRenderArray::LayerCount) return;
    order_.Entries[size_t(row)].Reverse = !order_.Entries[size_t(row)].Reverse;
    fill(row);
}

void TformRenderHierarchy::Default() {
    order_.Default();
    // The current row is read before fill clears the list; with no selection the first row is
    // taken.
    fill(list_->currentRow() < 0 ? 0 : list_->currentRow());
}
