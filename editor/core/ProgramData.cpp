#include "editor/core/ProgramData.h"

#include <QDir>
#include <QFileInfo>

#include "editor/core/EditorFolders.h"

namespace ProgramData {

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
        if (!QDir::setCurrent(tables.DataFolder) ||
            !sprites.LoadTables(tables.WeaponTable, tables.GraphicsTable))
            message = LoadError;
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
