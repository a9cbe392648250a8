/*
 * Reads a TGA file into memory and, given a context state, uploads it under a name from a
 * program-wide counter; the destructor deletes it through that same state.
 */
#include "game/platform/gl/GLTexture.h"

#include <GL/gl.h>

#include <utility>

#include "game/platform/TgaImage.h"

std::uint32_t GLTexture::nextName_ = 1;

GLTexture::~GLTexture() {
    if (context_ != nullptr) context_->deleteTexture(glName);
}

int GLTexture::load(const std::string& path, std::shared_ptr<GLSharedState> context) {
    // Every attempt uses up a name, whether the file loads or not.
    glName = nextName_++;
    TgaImage image;
    int result = readTgaFile(path, image);
    if (result != kTgaOk) return result;
    width = image.width;
    height = image.height;
    name = path;
    // The size and name are filled in even so, but context_ stays null and the destructor then
    // deletes nothing.
    if (context == nullptr) return kTgaOk;

    GLenum format = image.bitsPerPixel == 32 ? GL_RGBA : GL_RGB;
    glBindTexture(GL_TEXTURE_2D, glName);
    // Rows carry no padding: at GL's default alignment of 4, a 3-pixel RGB row of 9 bytes would be
    // read as 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), image.width, image.height, 0, format, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    context_ = std::move(context);
    return kTgaOk;
}
