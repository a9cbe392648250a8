#pragma once

#include "plugins/mergemap/MergeMapUi.h"

// The merge-map plug-in's question as a file dialog over the editor's active window.
class TWidgetMergeMapUi final : public TMergeMapUi {
public:
    QString ChooseMap(const QString& title, const QString& defaultSuffix, const QString& filter) override;
};
