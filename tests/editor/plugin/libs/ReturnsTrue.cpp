// A plug-in that leaves strings built from its own literals in every object it is given, the
// way the editor's core does when a plug-in calls it, and returns true.
#include "editor/plugin/VTPluginInterface.h"

VT_PLUGIN_DEFINE_VERSION

extern "C" VT_PLUGIN_EXPORT bool VTPluginProc(TVTMap& map, TSpriteList& sprites, QStringList& log) {
    map.Name = QStringLiteral("Renamed by a plug-in");
    map.Items.push_back({ItemWeapon, 4, 5, QStringLiteral("Literal gun"), -1});
    map.Items.push_back({ItemForeground, 6, 7, QStringLiteral("bush"), -1});
    sprites.Weapons.push_back({QStringLiteral("Literal gun"), QStringLiteral("gun"), -1, ItemWeapon});
    sprites.Sprites.emplace_back(QStringLiteral("bush"), QStringLiteral("bush.tga"));
    map.Describe(log);
    log << QStringLiteral("A line of the plug-in's own");
    sprites.MatchMapItems(map);
    // Plug-ins keep nothing; the editor puts its report target back.
    sprites.Log = nullptr;
    return true;
}
