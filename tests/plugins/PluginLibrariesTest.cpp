#include <dlfcn.h>
#include <gtest/gtest.h>

#include "editor/plugin/PluginHost.h"
#include "editor/plugin/VTPluginInterface.h"

namespace {

// The plug-ins as the build puts them into the runnable folder: loadable with every symbol
// resolved, with the entry point and this editor's layout version, and listed by the host.
TEST(PluginLibraries, LoadWithTheEntryPointAndVersion) {
    for (const char* path : {VT_PLUGIN_AddTexture, VT_PLUGIN_MergeMap}) {
        SCOPED_TRACE(path);
        void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        EXPECT_NE(dlsym(handle, VTPluginProcName), nullptr);
        const auto* version = static_cast<const qint32*>(dlsym(handle, VTPluginVersionName));
        ASSERT_NE(version, nullptr);
        EXPECT_EQ(*version, VTPluginLayoutVersion);
        EXPECT_EQ(dlsym(handle, "RunMergeMap"), nullptr) << "nothing else is exported";
        dlclose(handle);
    }
    QStringList listed = TPluginHost(QStringLiteral(VT_RUN_FOLDER)).ListPlugins();
    EXPECT_TRUE(listed.contains(QStringLiteral("VTMEP_AddTexture.so"))) << listed.join(' ').toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("VTMEPMergeMap.so"))) << listed.join(' ').toStdString();
}

}  // namespace
