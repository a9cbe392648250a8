#pragma once

#include <optional>
#include <string>

#include "game/world/MatchReport.h"

// The match report as JSON: frames, average step, map, game type, each soldier, the team
// scores and whether the end screen was reached. Without a match every field is empty.
std::string reportJson(const std::optional<MatchReport>& report);
// Writes the report; false when the file cannot be written.
bool writeReport(const std::string& path, const std::optional<MatchReport>& report);
