#include "plugins/mergemap/MergeMapPlugin.h"

#include "editor/core/MergeMapUnit.h"

bool RunMergeMap(TVTMap& map, TSpriteList& sprites, QStringList& log, TMergeMapUi& ui) {
    const QString path = ui.ChooseMap(QLatin1String(MergeMapTitle), QLatin1String(MergeMapSuffix),
                                      QLatin1String(MergeMapFilter));
    // Cancelling is not a failure: the editor reports success and the map is unchanged.
    if (path.isEmpty()) return true;
    TVTMap source;
    if (!source.LoadFromFile(path)) return false;
    MergeMaps(map, &source);
    map.Describe(log);
    sprites.MatchMapItems(map);
    return true;
}
