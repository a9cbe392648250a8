#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/world/MatchReport.h"

// The match report as JSON: frames, average step, map, game type, each soldier, the team
// scores and whether the end screen was reached (without a match only "match": false), then
// "console": every line the console printed during the run, in order.
std::string reportJson(const std::optional<MatchReport>& report,
                       const std::vector<std::string>& consoleLines = {});
// Writes the report; false when the file cannot be written.
bool writeReport(const std::string& path, const std::optional<MatchReport>& report,
                 const std::vector<std::string>& consoleLines = {});
