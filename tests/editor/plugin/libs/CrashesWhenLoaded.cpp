// A library whose own constructor ends the process as it is loaded, before the editor can
// look at any of its exports.
#include <cstdlib>

#include "editor/plugin/VTPluginInterface.h"

namespace {

struct Crash {
    Crash() { std::abort(); }
};
const Crash crash;

}  // namespace

VT_PLUGIN_DEFINE_VERSION

extern "C" VT_PLUGIN_EXPORT bool VTPluginProc(TVTMap&, TSpriteList&, QStringList&) {
    return true;
}
