#include "editor/plugin/PluginLibrary.h"

#include <dlfcn.h>
#include <QFileInfo>

TPluginLibrary::TPluginLibrary(const QString& path) {
    // dlopen searches the library path for a name without a folder; an absolute path makes it
    // load exactly the file the user chose.
    const QByteArray file = QFileInfo(path).absoluteFilePath().toLocal8Bit();
    handle_ = dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = QString::fromLocal8Bit(why ? why : "unknown error");
    }
}

TPluginLibrary::~TPluginLibrary() {
    if (handle_) dlclose(handle_);
}

void* TPluginLibrary::Symbol(const char* name) const {
    if (!handle_) return nullptr;
    return dlsym(handle_, name);
}
