#pragma once

#include <QAbstractListModel>
#include <QSize>
#include <QStringList>

class QFontMetrics;

// The log pane's lines as a list model. The view asks only for the rows it shows, so a log of
// hundreds of thousands of lines (the description of a large map) costs neither a copy of the
// text nor its layout. The model holds a shared snapshot of the window's list, taken by Show.
class TLogLinesModel final : public QAbstractListModel {
public:
    explicit TLogLinesModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    // Shows these lines; every row is as wide as the widest one measured with metrics, so the
    // pane scrolls sideways over the longest line without measuring the others.
    void Show(const QStringList& lines, const QFontMetrics& metrics);
    const QStringList& Lines() const { return lines_; }
    // A line as the pane shows it: tabs are four spaces.
    static QString Shown(const QString& line);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QStringList lines_;
    QSize rowSize_;
};
