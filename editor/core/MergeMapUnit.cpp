#include "editor/core/MergeMapUnit.h"

namespace {

// Grows the target first and copies by index, so a source that is the target itself is read
// only where its old records still lie.
template <typename T>
void appendRecords(std::vector<T>& target, const std::vector<T>& source) {
    const size_t before = target.size();
    const size_t added = source.size();
    target.resize(before + added);
    for (size_t k = 0; k < added; ++k) target[before + k] = source[k];
}

}  // namespace

bool MergeMaps(TVTMap& target, const TVTMap* source) {
    if (!source) return false;
    appendRecords(target.Platforms, source->Platforms);
    appendRecords(target.Items, source->Items);
    appendRecords(target.Spawnpoints, source->Spawnpoints);
    return true;
}
