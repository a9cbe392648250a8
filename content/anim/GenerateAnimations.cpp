// Turns the readable animation sources into the game's two animation files, written by the
// same writer the game's animator uses.
//
// Usage: vt_anim_content <lower source> <upper source> <lower .vtv> <upper .vtv>

#include <cstdio>
#include <string>

#include "content/anim/AnimationSource.h"
#include "game/anim/AnimationFile.h"

namespace {

template <class Set>
bool generate(const char* source, const char* target) {
    Set set;
    std::string error;
    if (!readAnimationSource(source, set, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    if (!writeSet(set, std::string(target))) {
        std::fprintf(stderr, "%s: cannot write\n", target);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <lower source> <upper source> <lower .vtv> <upper .vtv>\n", argv[0]);
        return 2;
    }
    bool ok = generate<LowerAnimationSet>(argv[1], argv[3]);
    ok = generate<UpperAnimationSet>(argv[2], argv[4]) && ok;
    return ok ? 0 : 1;
}
