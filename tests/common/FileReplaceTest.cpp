#include "common/FileReplace.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <functional>

#include "tests/support/TestPaths.h"

namespace {

std::size_t entries(const std::filesystem::path& dir) {
    return std::size_t(std::distance(std::filesystem::directory_iterator(dir), {}));
}

// Saving over anything but a regular file must leave it as it is: renaming over a device node
// or a pipe would put a plain file in its place.
TEST(FileReplace, RefusesTargetsThatAreNotRegularFiles) {
    TempDir dir;
    const struct {
        const char* what;
        std::function<bool(const std::string&)> make;
        mode_t kind;
    } cases[] = {
        {"a pipe", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, S_IFIFO},
        {"a link to a pipe",
         [&](const std::string& p) {
             return ::mkfifo(dir.file("fifo").c_str(), 0644) == 0 &&
                    ::symlink(dir.file("fifo").c_str(), p.c_str()) == 0;
         },
         S_IFIFO},
        {"a folder", [](const std::string& p) { return ::mkdir(p.c_str(), 0755) == 0; }, S_IFDIR},
        {"a link to /dev/null", [](const std::string& p) { return ::symlink("/dev/null", p.c_str()) == 0; },
         S_IFCHR},
        // Only the superuser may make a device node; that is when replacing one does harm.
        {"a device node",
         [](const std::string& p) {
             return ::geteuid() == 0 && ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
         },
         S_IFCHR},
    };
    for (const auto& c : cases) {
        const std::string target = dir.file(std::string("target ") + c.what);
        if (!c.make(target)) {
            EXPECT_STRNE(c.what, "a pipe") << "cannot make " << c.what;
            continue;
        }
        const std::size_t before = entries(dir.path());
        std::string error;
        EXPECT_FALSE(replaceFileContents(target, "new", 3, &error)) << c.what;
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << c.what << ": " << error;
        struct stat after;
        ASSERT_EQ(::stat(target.c_str(), &after), 0) << c.what;
        EXPECT_EQ(after.st_mode & S_IFMT, c.kind) << c.what << " is still what it was";
        EXPECT_EQ(entries(dir.path()), before) << c.what << ": no temporary left";
    }
}

// A folder may hold names of up to 255 bytes; the temporary's name must not be longer than
// the target's, or a valid name close to the limit could never be saved.
TEST(FileReplace, ATargetNameOf250BytesSaves) {
    TempDir dir;
    const std::string target = dir.file(std::string(246, 'n') + ".vtm");
    ASSERT_TRUE(replaceFileContents(target, "first", 5)) << "a new file";
    ASSERT_TRUE(replaceFileContents(target, "second", 6)) << "over the old one";
    EXPECT_EQ(readFile(target), "second");
    EXPECT_EQ(entries(dir.path()), 1u);
}

// With the file-size limit's signal at its default a write past the limit would end the
// program with the temporary left behind; the writer must fail instead, clean up, and put the
// signal's handling back.
TEST(FileReplace, AWriteCutShortByTheSizeLimitFailsAndLeavesNoTemporary) {
    TempDir dir;
    const std::string target = dir.file("keep.dat");
    ASSERT_TRUE(writeFile(target, "old contents"));
    const std::string big(4096, 'x');
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_DFL);
        rlimit small{};
        ::getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 256;
        ::setrlimit(RLIMIT_FSIZE, &small);
        std::string error;
        const bool saved = replaceFileContents(target, big.data(), big.size(), &error);
        struct sigaction now {};
        ::sigaction(SIGXFSZ, nullptr, &now);
        ::_exit(saved ? 1 : error.empty() ? 2 : now.sa_handler != SIG_DFL ? 3 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1 saved, 2 no reason given, 3 the signal's handling not restored";
    EXPECT_EQ(readFile(target), "old contents");
    EXPECT_EQ(entries(dir.path()), 1u) << "no temporary left";
}

// A save killed part-way leaves its temporary; the next save of the same file removes it, but
// not the temporaries of a save still running, those of another file, or what is no file.
TEST(FileReplace, TheNextSaveRemovesTheTemporariesThatKilledSavesOfTheFileLeft) {
    TempDir dir;
    const std::string target = dir.file("map.vtm");
    ASSERT_TRUE(writeFile(target, "old"));
    // A process that has ended: its number names no running save.
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string ours = saveTemporaryPrefix(target);
    const std::string others = saveTemporaryPrefix(dir.file("other.vtm"));
    ASSERT_NE(ours, others);
    const struct {
        std::string name;
        bool folder;
        bool stays;
    } cases[] = {
        {ours + std::to_string(gone) + "-a1B2c3", false, false},
        {ours + std::to_string(gone) + "-x9Y8z7", false, false},
        {ours + std::to_string(::getppid()) + "-Live01", false, true},
        {others + std::to_string(gone) + "-Other1", false, true},
        {ours + std::to_string(gone) + "-Folder", true, true},
        {ours + "notanumber-abcdef", false, true},
    };
    for (const auto& c : cases)
        ASSERT_TRUE(c.folder ? std::filesystem::create_directory(c.name) : writeFile(c.name, "partial"));
    ASSERT_TRUE(replaceFileContents(target, "new", 3));
    EXPECT_EQ(readFile(target), "new");
    for (const auto& c : cases) EXPECT_EQ(std::filesystem::exists(c.name), c.stays) << c.name;
    EXPECT_EQ(entries(dir.path()), 1u + 4u) << "the file and the four that stay";
}

TEST(FileReplace, OtherFailuresGiveAReason) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(replaceFileContents(dir.file("missing/folder/x.vtm"), "x", 1, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(replaceFileContents(dir.file("new.vtm"), "x", 1)) << "no reason asked for";
}

}  // namespace
