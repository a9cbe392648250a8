// A plug-in that throws something that is no standard exception.
#include "editor/plugin/VTPluginInterface.h"

VT_PLUGIN_DEFINE_VERSION

extern "C" VT_PLUGIN_EXPORT bool VTPluginProc(TVTMap&, TSpriteList&, QStringList&) {
    throw 42;
}
