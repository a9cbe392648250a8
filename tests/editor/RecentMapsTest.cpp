/*
 * These tests fill a list of recent maps through one ini file in a temporary folder, then open a
 * fresh list on that file to see what was stored. The ini file is the only link between the two
 * lists, so order, limit and clean-up are judged after a reload.
 */
#include "editor/core/TRecentMaps.h"

#include <gtest/gtest.h>
#include <QSettings>

#include "tests/support/TestPaths.h"

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

TEST(RecentMaps, NewestFirstEachOnceAtMostEightAndKept) {
    TempDir dir;
    const QString ini = q(dir.file("VTMapEditor.ini"));
    {
        TRecentMaps recent(ini);
        EXPECT_TRUE(recent.Files().isEmpty()) << "no file yet";
        for (int i = 0; i < 10; ++i) recent.Add(q(dir.file("map" + std::to_string(i) + ".vtm")));
        // Adding map5 again moves it to the front without using a place, so map9 to map2 shrink to
        // seven others.
        recent.Add(q(dir.file("sub/../map5.vtm")));  // the same file, spelt another way
    }
    TRecentMaps again(ini);
    QStringList expected = {q(dir.file("map5.vtm"))};
    for (int i : {9, 8, 7, 6, 4, 3, 2}) expected << q(dir.file("map" + std::to_string(i) + ".vtm"));
    EXPECT_EQ(again.Files(), expected);
    again.Remove(q(dir.file("map9.vtm")));
    // An unknown path removes nothing: 8 - 1 = 7.
    again.Remove(q(dir.file("never.vtm")));
    EXPECT_EQ(TRecentMaps(ini).Files().size(), 7);
}

TEST(RecentMaps, AFileWrittenByHandIsMadeSane) {
    TempDir dir;
    const QString ini = q(dir.file("VTMapEditor.ini"));
    {
        QSettings settings(ini, QSettings::IniFormat);
        // Dropping the relative, empty and repeated paths leaves nine, so "/7" falls past the
        // limit.
        settings.setValue("RecentMaps/Files",
                          QStringList{"relative.vtm", "", "/maps/a.vtm", "/maps/./a.vtm", "/maps/b.vtm", "/1",
                                      "/2", "/3", "/4", "/5", "/6", "/7"});
    }
    EXPECT_EQ(TRecentMaps(ini).Files(),
              (QStringList{"/maps/a.vtm", "/maps/b.vtm", "/1", "/2", "/3", "/4", "/5", "/6"}));
    writeFile(ini.toStdString(), "\x01\x02[[[=\n\xff");
    EXPECT_TRUE(TRecentMaps(ini).Files().isEmpty());
}

}  // namespace
