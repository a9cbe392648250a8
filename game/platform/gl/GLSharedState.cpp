/*
 * Tracks the one begin/end that may be open in the context, so asking for the same kind again
 * makes no GL call and a texture delete ends it first.
 */
#include "game/platform/gl/GLSharedState.h"

#include <GL/gl.h>

bool GLSharedState::open(Run kind) {
    if (run_ == kind) return false;
    close();
    switch (kind) {
        case Run::Triangles:
            glBegin(GL_TRIANGLES);
            break;
        case Run::Quads:
            glBegin(GL_QUADS);
            break;
        case Run::Lines:
            glBegin(GL_LINES);
            break;
        case Run::None:
            return false;
    }
    run_ = kind;
    return true;
}

void GLSharedState::close() {
    if (run_ == Run::None) return;
    glEnd();
    run_ = Run::None;
}

void GLSharedState::deleteTexture(std::uint32_t name) {
    nearest_.erase(name);
    if (!live_) return;
    close();
    GLuint texture = name;
    glDeleteTextures(1, &texture);
}

void GLSharedState::contextGone() {
    // This may call glEnd, so it has to run while the context is still current.
    close();
    live_ = false;
    nearest_.clear();
}
