// Reads arbitrary bytes as a graphics table over two loaded images and draws every sprite.
#include <cstdlib>

#include "fuzz/platform_io/FuzzInputFile.h"
#include "game/platform/Log.h"
#include "game/platform/NullRenderer.h"
#include "game/platform/SpriteTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInputFile input(data, size);
    MemoryLog log;
    NullRenderer renderer(log);
    SpriteTable sprites(renderer, log);
    for (const char* name : {"a.tga", "b.tga"}) {
        auto texture = std::make_unique<SizeOnlyTexture>();
        texture->name = name;
        texture->width = 64;
        texture->height = 32;
        sprites.addTexture(std::move(texture));
    }
    if (!sprites.loadTable(input.path())) std::abort();
    for (int i = -1; i <= sprites.spriteCount(); ++i) {
        const Sprite* sprite = sprites.sprite(i);
        if ((sprite != nullptr) != (i >= 0 && i < sprites.spriteCount())) std::abort();
        if (sprite != nullptr && sprite->texture == nullptr) std::abort();
        // Drawing works out sizes from the coordinates: none may overflow.
        if (sprite != nullptr) {
            renderer.drawSpriteAt(*sprite, 0, 0, 255);
            renderer.drawSpriteScaled(*sprite, 400, 300, 1.5f, 0.5f, 255, 30);
        }
    }
    return 0;
}
