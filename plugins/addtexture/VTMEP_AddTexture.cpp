// The add-terrain plug-in's entry point. It works on files only and leaves the editor's map,
// sprite list and log as they are.
#include "editor/plugin/VTPluginInterface.h"
#include "plugins/addtexture/AddTexturePlugin.h"
#include "plugins/addtexture/WidgetAddTextureUi.h"

VT_PLUGIN_DEFINE_VERSION

extern "C" VT_PLUGIN_EXPORT bool VTPluginProc(TVTMap&, TSpriteList&, QStringList&) {
    TWidgetAddTextureUi ui;
    return RunAddTexture(ui);
}
