#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "editor/core/FileReplace.h"
#include "editor/core/SettingsUnit.h"
#include "editor/core/TgaUnit.h"
#include "tests/support/TestPaths.h"

namespace {

// The editor's data file and a picture written over an existing file: a failed write keeps
// the old contents, a good one replaces them.
TEST(FileWriters, FailedWriteKeepsThePreviousFile) {
    TSettings settings;
    for (int i = 0; i < 4; ++i)
        settings.Programs << QStringLiteral("/games/copy %1/Vantors II.VI").arg(i) + QString(60, 'x');
    const TGrid grid;
    TTga picture;
    picture.Colour = QImage(16, 16, QImage::Format_RGB32);
    picture.Colour.fill(qRgb(1, 2, 3));
    picture.Alpha = QImage(16, 16, QImage::Format_RGB32);
    picture.Alpha.fill(qRgb(255, 0, 0));
    const struct {
        const char* what;
        std::function<bool(const QString&)> save;
    } writers[] = {
        {"data file", [&](const QString& path) { return settings.SaveToFile(path, grid); }},
        {"TGA picture", [&](const QString& path) { return picture.SaveTga(path); }},
    };
    for (const auto& w : writers) {
        TempDir dir;
        const std::string path = dir.file("old.file");
        ASSERT_TRUE(writeFile(path, "old contents"));
        EXPECT_FALSE(underFileSizeLimit(256, [&] { return w.save(QString::fromStdString(path)); })) << w.what;
        EXPECT_EQ(readFile(path), "old contents") << w.what;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
            << w.what << ": no temporary left";

        ASSERT_TRUE(w.save(QString::fromStdString(path))) << w.what;
        EXPECT_GT(readFile(path).size(), 256u) << w.what;
    }
}

}  // namespace

namespace {

// Saving through a link writes the file it names and leaves the link in place.
TEST(FileWriters, SavingThroughALinkKeepsTheLink) {
    TempDir dir;
    writeFile(dir.file("real.dat"), "old");
    std::filesystem::create_symlink(dir.file("real.dat"), dir.file("link.dat"));
    ASSERT_TRUE(ReplaceFileContents(QString::fromStdString(dir.file("link.dat")), QByteArray("new")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.dat")));
    EXPECT_EQ(readFile(dir.file("real.dat")), "new");
}

}  // namespace
