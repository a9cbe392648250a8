// A library that exports the version but its entry point under another name.
#include "editor/plugin/VTPluginInterface.h"

VT_PLUGIN_DEFINE_VERSION

extern "C" VT_PLUGIN_EXPORT bool VTPluginProcedure(TVTMap& map, TSpriteList&, QStringList&) {
    map.Name = QStringLiteral("must not run");
    return true;
}
