#pragma once

// The one entry point every editor plug-in exports, and the types it is given. The editor and
// each plug-in are built from these same definitions: a plug-in works on the editor's own map,
// sprite list and log lines in place. Both sides use the process's one C++ and Qt runtime, so a
// plug-in may grow the map's arrays and assign its strings, and the editor frees them later.
//
// A plug-in library exports exactly two symbols: the function VTPluginProc and the constant
// VTPluginVersion, which must equal VTPluginLayoutVersion as the editor was built with; the
// editor refuses to call a plug-in built against another layout. Everything else in a plug-in
// stays hidden (built with hidden visibility, its static libraries excluded from the exports).
//
// The rules of the call: the plug-in is loaded for this one call and unloaded right after it
// returns, on the user-interface thread (it may show modal dialogs). It keeps no reference to
// the three objects and leaves nothing in them whose code or data lives in the library. The
// editor copies every string of the three objects after the call, so that a string built from
// a literal of the plug-in (whose characters lie in the library's own read-only data) does not
// point into unmapped memory once the library is gone.

#include <QStringList>
#include <QtGlobal>

#include "editor/core/VTMapUnit.h"
#include "editor/core/VTSpriteUnit.h"

// Bumped whenever TVTMap, TSpriteList or the records they hold change their layout, or the
// entry point its arguments.
constexpr qint32 VTPluginLayoutVersion = 1;

// The exported names the editor looks up.
constexpr const char* VTPluginProcName = "VTPluginProc";
constexpr const char* VTPluginVersionName = "VTPluginVersion";

#define VT_PLUGIN_EXPORT __attribute__((visibility("default")))

extern "C" {
// The editor's open map, its sprite list and the lines of its log pane. True: the plug-in did
// its work (or the user cancelled where the plug-in treats that as done); false: it failed.
using TVTPluginProc = bool (*)(TVTMap& map, TSpriteList& sprites, QStringList& log);
}

// Each plug-in defines both in one of its files:
//   VT_PLUGIN_DEFINE_VERSION
//   extern "C" VT_PLUGIN_EXPORT bool VTPluginProc(TVTMap& map, TSpriteList& sprites, QStringList& log) {...}
#define VT_PLUGIN_DEFINE_VERSION \
    extern "C" VT_PLUGIN_EXPORT const qint32 VTPluginVersion = VTPluginLayoutVersion;

extern "C" VT_PLUGIN_EXPORT bool VTPluginProc(TVTMap& map, TSpriteList& sprites, QStringList& log);
extern "C" VT_PLUGIN_EXPORT const qint32 VTPluginVersion;
