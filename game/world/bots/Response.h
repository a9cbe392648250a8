#pragma once

#include <string>
#include <vector>

// A reply of "Response.cfg": the words that trigger it and the lines it may answer with. Once
// chosen it waits 500 ticks before it can be chosen again.
struct Response {
    float waitTime = 0;
    std::vector<std::string> keywords;
    std::vector<std::string> lines;
};
