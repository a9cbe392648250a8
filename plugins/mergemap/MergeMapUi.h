#pragma once

#include <QString>

// The merge-map plug-in's one question: which map to merge.
class TMergeMapUi {
public:
    virtual ~TMergeMapUi() = default;
    // An open dialog with this title, default extension and filter (Qt's filter form); the
    // chosen path, or empty when cancelled.
    virtual QString ChooseMap(const QString& title, const QString& defaultSuffix, const QString& filter) = 0;
};
