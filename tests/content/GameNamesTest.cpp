// The names in tests/content/GameNames.h are the names the game's code asks for: every sprite
// and sound literal of the source is in the list, and every entry of the list is still used.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "tests/content/GameNames.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// Sets fold repeated uses of a name into one entry. Formats such as "af%d" are kept apart from
// plain names because the picture list holds only their expanded forms, "af0" to "af3".
struct CodeNames {
    std::set<std::string> sprites, numberedSprites, sounds;
};

CodeNames namesInTheGamesSource() {
    CodeNames names;
    // The sprite pattern needs the literal right after the bracket, so a call that passes a
    // variable is not seen. The sound pattern takes any quoted word ending in .wav, wherever it
    // stands in the text, comments included.
    const std::regex sprite(R"re(spriteId\("([^"]+)")re"), sound(R"re("([A-Za-z0-9_]+\.wav)")re");
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(std::getenv("VT_SOURCE_DIR")) / "game")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        // The regex iterators point into this string, so it must stay a named local that outlives
        // both loops.
        const std::string text = readFile(entry.path().string());
        for (std::sregex_iterator it(text.begin(), text.end(), sprite), end; it != end; ++it) {
            std::string name = (*it)[1];
            if (name == "%s") continue;  // a name from a table or a map
            (name.find('%') != std::string::npos ? names.numberedSprites : names.sprites).insert(name);
        }
        for (std::sregex_iterator it(text.begin(), text.end(), sound), end; it != end; ++it)
            names.sounds.insert((*it)[1]);
    }
    return names;
}

template <typename List>
bool listed(const List& list, const std::string& name) {
    // With a std::string on the left, == compares the characters; two const char* would compare
    // addresses.
    return std::find_if(list.begin(), list.end(), [&](const char* n) { return name == n; }) != list.end();
}

TEST(GameNames, TheListHoldsEveryNameTheCodeAsksForAndNoOther) {
    const CodeNames code = namesInTheGamesSource();
    // A scan that found nothing would let the loops over the code's names pass without checking
    // anything, so the test stops here instead.
    ASSERT_FALSE(code.sprites.empty());
    ASSERT_FALSE(code.sounds.empty());
    for (const std::string& name : code.sprites)
        EXPECT_TRUE(listed(kGameSprites, name)) << name << " is asked for by the code; add it to GameNames.h";
    for (const std::string& name : code.sounds)
        EXPECT_TRUE(listed(kGameSounds, name)) << name << " is played by the code; add it to GameNames.h";
    for (const std::string& format : code.numberedSprites) {
        auto it = std::find_if(kNumberedSprites.begin(), kNumberedSprites.end(),
                               [&](const NumberedSprite& n) { return format == n.format; });
        EXPECT_NE(it, kNumberedSprites.end()) << format << " is asked for by the code; add it to GameNames.h";
    }
    // The other way round: the list names nothing the code has stopped asking for.
    for (const NumberedSprite& n : kNumberedSprites) {
        EXPECT_TRUE(code.numberedSprites.count(n.format)) << n.format;
        for (int i = 0; i < n.count; ++i) {
            std::string name = n.format;
            // "bloods%d" with count 3 becomes bloods0, bloods1 and bloods2, and each must be
            // listed. A format without "%d" would make replace throw, as find then returns npos.
            name.replace(name.find("%d"), 2, std::to_string(i));
            EXPECT_TRUE(listed(kGameSprites, name)) << name;
        }
    }
    for (const char* name : kGameSprites) {
        bool numbered =
            std::any_of(kNumberedSprites.begin(), kNumberedSprites.end(), [&](const NumberedSprite& n) {
                // Taking two characters off drops the closing "%d", so a format must end in it:
                // "af%d" leaves "af". rfind from position 0 can match only at the start, which
                // makes this a prefix test, and "af2" counts as numbered.
                return std::string(name).rfind(std::string(n.format).substr(0, std::strlen(n.format) - 2),
                                               0) == 0;
            });
        // Numbered names never stand in the source as literals, so their prefix is enough here;
        // other names must have been found as they are.
        EXPECT_TRUE(numbered || code.sprites.count(name)) << name << " is listed but no code asks for it";
    }
    for (const char* name : kGameSounds)
        EXPECT_TRUE(code.sounds.count(name)) << name << " is listed but no code plays it";
}

}  // namespace
