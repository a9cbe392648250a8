// A plug-in built against another layout of the shared types; the editor must not call it.
#include "editor/plugin/VTPluginInterface.h"

extern "C" VT_PLUGIN_EXPORT const qint32 VTPluginVersion = VTPluginLayoutVersion + 1;

extern "C" VT_PLUGIN_EXPORT bool VTPluginProc(TVTMap& map, TSpriteList&, QStringList&) {
    map.Name = QStringLiteral("must not run");
    return true;
}
