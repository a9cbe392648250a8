// A plug-in that reports failure after writing to the log.
#include "editor/plugin/VTPluginInterface.h"

VT_PLUGIN_DEFINE_VERSION

extern "C" VT_PLUGIN_EXPORT bool VTPluginProc(TVTMap&, TSpriteList&, QStringList& log) {
    log << QStringLiteral("failing");
    return false;
}
