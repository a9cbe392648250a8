#include "common/FileRead.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>

#include "tests/support/TestPaths.h"

namespace {

TEST(FileRead, ReadsRegularFilesUpToTheLimit) {
    TempDir dir;
    ASSERT_TRUE(writeFile(dir.file("ten"), "0123456789"));
    std::filesystem::create_symlink(dir.file("ten"), dir.file("link"));
    std::string bytes;
    std::string error;
    EXPECT_TRUE(readWholeFile(dir.file("ten"), 10, bytes, &error)) << error;
    EXPECT_EQ(bytes, "0123456789");
    EXPECT_TRUE(readWholeFile(dir.file("link"), 10, bytes)) << "a link is followed";
    ASSERT_TRUE(writeFile(dir.file("empty"), ""));
    EXPECT_TRUE(readWholeFile(dir.file("empty"), 10, bytes));
    EXPECT_TRUE(bytes.empty());
}

// Every case must come back at once with a reason: /dev/zero never ends, a pipe without a
// writer would block, a file past the limit is not read whole.
TEST(FileRead, RefusesWhatIsNoRegularFileOrPastTheLimit) {
    TempDir dir;
    ASSERT_TRUE(writeFile(dir.file("eleven"), "01234567890"));
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);
    // A sparse file far past the limit costs no disk space.
    ASSERT_TRUE(writeFile(dir.file("huge"), ""));
    std::filesystem::resize_file(dir.file("huge"), std::uintmax_t(1) << 32);
    const struct {
        std::string path;
        const char* reason;
        bool opensAsStream;  // the size limit is readWholeFile's alone
    } cases[] = {
        {"/dev/zero", "not a regular file", false},
        {dir.file("pipe"), "not a regular file", false},
        {dir.path().string(), "not a regular file", false},
        {dir.file("eleven"), "larger than 10 bytes", true},
        {dir.file("huge"), "larger than 10 bytes", true},
        {dir.file("missing"), "No such file", false},
    };
    for (const auto& c : cases) {
        std::string bytes = "left over";
        std::string error;
        EXPECT_FALSE(readWholeFile(c.path, 10, bytes, &error)) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
        EXPECT_TRUE(bytes.empty()) << c.path;

        error.clear();
        std::FILE* stream = openRegularFile(c.path, &error);
        EXPECT_EQ(stream != nullptr, c.opensAsStream) << c.path;
        if (stream != nullptr) std::fclose(stream);
        if (!c.opensAsStream) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
        }
    }
}

// The stream of a regular file reads like any other, to its end, and blocks like any other.
TEST(FileRead, OpensARegularFileAsAnOrdinaryStream) {
    TempDir dir;
    ASSERT_TRUE(writeFile(dir.file("text"), "line one\nline two\n"));
    std::FILE* stream = openRegularFile(dir.file("text"));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(::fcntl(::fileno(stream), F_GETFL) & O_NONBLOCK, 0);
    char buffer[64] = {};
    EXPECT_EQ(std::fread(buffer, 1, sizeof buffer, stream), 18u);
    EXPECT_STREQ(buffer, "line one\nline two\n");
    std::fclose(stream);
}

}  // namespace
