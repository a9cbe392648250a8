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
        QDir::setCurrent(dataFolder);
        if (!sprites.LoadTables(QStringLiteral("VTwep.wtb"), QStringLiteral("VTgfx.gtb")))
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
