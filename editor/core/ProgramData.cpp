#include "editor/core/ProgramData.h"

#include <QDir>
#include <QFileInfo>

namespace ProgramData {

QString Load(const TSettings& settings, TSpriteList& sprites, TVTMap& map, QStringList* log) {
    sprites.Clear();
    sprites.Log = settings.DebugInfo ? log : nullptr;
    QString message;
    const qint32 selected = settings.SelectedProgram;
    if (selected >= 0 && selected < settings.Programs.size()) {
        const QString dataFolder =
            QFileInfo(settings.Programs[selected]).absolutePath() + QStringLiteral("/Data/");
        // A data folder that cannot be entered must not leave the tables of the folder that was
        // current before to be read in its place.
        if (!QDir::setCurrent(dataFolder) ||
            !sprites.LoadTables(QStringLiteral("VTwep.wtb"), QStringLiteral("VTgfx.gtb")))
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
