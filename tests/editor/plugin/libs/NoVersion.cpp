// A plug-in that exports its entry point but no version.
#include "editor/plugin/VTPluginInterface.h"

extern "C" VT_PLUGIN_EXPORT bool VTPluginProc(TVTMap& map, TSpriteList&, QStringList&) {
    map.Name = QStringLiteral("must not run");
    return true;
}
