// The merge-map plug-in's entry point.
#include "editor/plugin/VTPluginInterface.h"
#include "plugins/mergemap/MergeMapPlugin.h"
#include "plugins/mergemap/WidgetMergeMapUi.h"

VT_PLUGIN_DEFINE_VERSION

extern "C" VT_PLUGIN_EXPORT bool VTPluginProc(TVTMap& map, TSpriteList& sprites, QStringList& log) {
    // RunMergeMap takes the dialog object by reference, so it needs to live only as long as this
    // call.
    TWidgetMergeMapUi ui;
    return RunMergeMap(map, sprites, log, ui);
}
