#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/core/VTMapUnit.h"

// The maps kept as files in tests/fixtures/maps, built in code so the files can be checked
// against (and regenerated from) their source.
struct MapFixture {
    std::string name;  // file name without ".vtm"
    std::function<TVTMap()> build;
};

const std::vector<MapFixture>& mapFixtures();

// Where the repository's files are: $VT_SOURCE_DIR, set by the test runner.
std::string sourcePath(const std::string& relative);
