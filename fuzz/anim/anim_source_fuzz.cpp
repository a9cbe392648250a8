// Reads arbitrary bytes as a readable animation source, as the content generator does.
#include "content/anim/AnimationSource.h"
#include "fuzz/platform_io/FuzzInputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInputFile input(data, size);
    std::string error;
    LowerAnimationSet lower;
    readAnimationSource(input.path(), lower, error);
    UpperAnimationSet upper;
    readAnimationSource(input.path(), upper, error);
    return 0;
}
