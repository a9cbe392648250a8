// A plug-in that notes whether the editor's recovery copy is in the current folder (the program
// folder, for a menu entry), renames the map with a literal and then throws.
#include <QFileInfo>
#include <stdexcept>

#include "editor/plugin/VTPluginInterface.h"

VT_PLUGIN_DEFINE_VERSION

extern "C" VT_PLUGIN_EXPORT bool VTPluginProc(TVTMap& map, TSpriteList&, QStringList& log) {
    TVTMap copy;
    if (copy.LoadFromFile(QStringLiteral("VTMapEditor.recovery.vtm")) &&
        copy.SaveToData() == map.SaveToData())
        log << QStringLiteral("the recovery copy holds the map");
    map.Name = QStringLiteral("Half renamed by a plug-in");
    throw std::runtime_error("broken on purpose");
}
