#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/platform/Texture.h"
#include "game/platform/gl/GLSharedState.h"

// A TGA picture in an OpenGL texture, uploaded as the file stores it (bottom row first).
class GLTexture final : public BottomUpTexture {
public:
    GLTexture() = default;
    ~GLTexture() override;
    GLTexture(const GLTexture&) = delete;
    GLTexture& operator=(const GLTexture&) = delete;

    // Takes the next texture name, reads the file under the TGA rules and, given the
    // renderer's context state, puts it into GL (and deletes it from there through that state).
    // Returns kTgaOk or one of the TGA failure codes.
    int load(const std::string& path, std::shared_ptr<GLSharedState> context);

    // The name the next load attempt will take; names count from 1 over the whole program.
    static std::uint32_t nextName() { return nextName_; }

    // The OpenGL texture name, given by the program's counter rather than by GL.
    std::uint32_t glName = 0;

private:
    static std::uint32_t nextName_;
    // Set once the picture is in GL.
    std::shared_ptr<GLSharedState> context_;
};
