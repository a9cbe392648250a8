#include "editor/core/ProgramData.h"

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "editor/core/EditorRules.h"

#include "editor/core/EditorFolders.h"

namespace ProgramData {

namespace {

// Why a folder cannot be entered or a file cannot be read, in the system's words; empty when
// it can.
QString unusable(const QString& path, int mode) {
    if (::access(QFile::encodeName(path).constData(), mode) == 0) return QString();
    return path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

}  // namespace

QString Load(const TSettings& settings, TSpriteList& sprites, TVTMap& map, QStringList* log) {
    sprites.Clear();
    sprites.Log = settings.DebugInfo ? log : nullptr;
    QString message;
    const qint32 selected = settings.SelectedProgram;
    if (selected >= 0 && selected < settings.Programs.size()) {
        const TGameTables tables = FindGameTables(settings.Programs[selected]);
        sprites.FallbackImageFolder = tables.FallbackImages;
        // A data folder that cannot be entered must not leave the tables of the folder that was
        // current before to be read in its place.
        if (!QDir::setCurrent(tables.DataFolder)) {
            message = EditorRules::WithReason(LoadError, unusable(tables.DataFolder, X_OK));
        } else if (!sprites.LoadTables(tables.WeaponTable, tables.GraphicsTable)) {
            QStringList reasons;
            for (const QString& table : {tables.WeaponTable, tables.GraphicsTable})
                if (const QString why = unusable(QDir(tables.DataFolder).filePath(table), R_OK);
                    !why.isEmpty())
                    reasons << why;
            message = EditorRules::WithReason(LoadError, reasons.join(QLatin1Char('\r')));
        }
    } else {
        message = NoDataWarning;
    }
    sprites.MatchMapItems(map);
    return message;
}

QString GameProgramName() {
    return QStringLiteral("vantors2");
}

}  // namespace ProgramData
