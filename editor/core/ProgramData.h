#pragma once

#include <QString>
#include <QStringList>

#include "editor/core/SettingsUnit.h"
#include "editor/core/VTMapUnit.h"
#include "editor/core/VTSpriteUnit.h"

namespace ProgramData {

inline const QString LoadError = QStringLiteral("Error loading VTwep.wtb and VTgfx.gtb");
inline const QString NoDataWarning = QStringLiteral(
    "Warning no VT2 data loaded\rIdentify a Rudivev 2 program file with Program Data->Select Program->Add");

// Refills the sprite list from the selected game installation and matches the map's items.
// The log gets the reports when debug output is on. Afterwards the current folder is the game's
// data folder. The result is the message the user must see, empty when there is none; a failed
// load's message names the folder or tables that could not be read and why.
QString Load(const TSettings& settings, TSpriteList& sprites, TVTMap& map, QStringList* log);

// The file name of the game program looked for beside the editor on its first run.
QString GameProgramName();

}  // namespace ProgramData
