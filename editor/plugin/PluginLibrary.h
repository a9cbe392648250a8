#pragma once

#include <QString>

// A shared library loaded for as long as the object lives: opened with every symbol resolved
// at once, so a library missing one of its own dependencies fails here rather than mid-call,
// and unloaded when the object goes.
class TPluginLibrary final {
public:
    // Loads the library at path; a relative path is taken from the current folder, never
    // searched for along the system's library path.
    explicit TPluginLibrary(const QString& path);
    ~TPluginLibrary();
    TPluginLibrary(const TPluginLibrary&) = delete;
    TPluginLibrary& operator=(const TPluginLibrary&) = delete;

    bool IsLoaded() const { return handle_ != nullptr; }
    // The address of an exported symbol, or null when the library has none of that name.
    void* Symbol(const char* name) const;
    // Why the load failed, as the system put it; empty when it did not fail.
    const QString& Error() const { return error_; }

private:
    void* handle_ = nullptr;
    QString error_;
};
