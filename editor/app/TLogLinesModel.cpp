#include "editor/app/TLogLinesModel.h"

#include <QFontMetrics>
#include <algorithm>
#include <limits>

QString TLogLinesModel::Shown(const QString& line) {
    if (!line.contains(QLatin1Char('\t'))) return line;
    return QString(line).replace(QLatin1Char('\t'), QStringLiteral("    "));
}

void TLogLinesModel::Show(const QStringList& lines, const QFontMetrics& metrics) {
    beginResetModel();
    lines_ = lines;
    // The longest line in characters stands for the widest one, with room for a few tabs more;
    // measuring every line would cost as much as the text layout this model avoids.
    qsizetype longest = -1;
    for (qsizetype i = 0; i < lines_.size(); ++i)
        if (longest < 0 || lines_[i].size() > lines_[longest].size()) longest = i;
    const int width = longest < 0 ? 0 : metrics.horizontalAdvance(Shown(lines_[longest]));
    rowSize_ = QSize(width + 8 * metrics.averageCharWidth(), metrics.height() + 2);
    endResetModel();
}

int TLogLinesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(std::min<qsizetype>(lines_.size(), std::numeric_limits<int>::max()));
}

QVariant TLogLinesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= lines_.size()) return QVariant();
    if (role == Qt::DisplayRole) return Shown(lines_[index.row()]);
    if (role == Qt::SizeHintRole) return rowSize_;
    return QVariant();
}
