// Files of outside input read whole: a regular file within its limit is read; a FIFO, a device
// or a folder is refused at once without waiting on it, a file past the limit (or a device that
// never ends) is refused at the limit, and a pipe taken on purpose is read to its writer's end.

#include "engine/core/FileText.h"

#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace heft::test {
namespace {

TEST(FileTextTest, ARegularFileWithinItsLimitIsReadWholeAndNothingAtThePathIsMissing) {
    TempDir dir;
    std::ofstream(dir.File("a.json"), std::ios::binary) << std::string(300, 'x');
    const FileText read = FileText::Read(dir.File("a.json"), 300);
    EXPECT_EQ(read.status, FileText::Status::Read);
    EXPECT_EQ(read.text, std::string(300, 'x'));
    EXPECT_EQ(FileText::Read(dir.File("absent.json"), 300).status, FileText::Status::Missing);
}

TEST(FileTextTest, WhatIsNoRegularFileOrPastTheLimitIsRefusedSayingWhy) {
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    std::ofstream(dir.File("big"), std::ios::binary) << std::string(301, 'x');
    std::filesystem::create_symlink("/dev/zero", dir.File("zero"));
    std::filesystem::create_directory(dir.File("folder"));
    const struct {
        std::string path;
        std::size_t limit;
        FileText::Pipes pipes;
        const char* problem;
    } cases[] = {
        {dir.File("fifo"), 300, FileText::Pipes::Refused, "is a FIFO, not a regular file"},
        {dir.File("zero"), 300, FileText::Pipes::Refused, "is a character device, not a regular file"},
        {dir.File("zero"), 300, FileText::Pipes::Allowed, "is a character device, not a regular file"},
        {"/dev/null", 300, FileText::Pipes::Refused, "is a character device, not a regular file"},
        {dir.File("folder"), 300, FileText::Pipes::Refused, "is a folder, not a regular file"},
        {dir.File("big"), 300, FileText::Pipes::Refused, "is larger than 300 bytes"},
        {dir.File("big/x"), 300, FileText::Pipes::Refused, "cannot be opened: Not a directory"},
    };
    for (const auto& c : cases) {
        const FileText read = FileText::Read(c.path, c.limit, c.pipes);
        EXPECT_EQ(read.status, FileText::Status::Refused) << c.path;
        EXPECT_EQ(read.problem, c.problem) << c.path;
        EXPECT_TRUE(read.text.empty());
    }
    EXPECT_EQ(FileText::SizeText(16 * 1024 * 1024), "16 MiB");
}

TEST(FileTextTest, APipeTakenOnPurposeIsReadToItsEndWithinTheLimit) {
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    std::thread writer([&] { std::ofstream(dir.File("fifo")) << "{\"cmd\":\"quit\"}\n"; });
    const FileText read = FileText::Read(dir.File("fifo"), 300, FileText::Pipes::Allowed);
    writer.join();
    EXPECT_EQ(read.status, FileText::Status::Read);
    EXPECT_EQ(read.text, "{\"cmd\":\"quit\"}\n");

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(write(fds[1], "0123456789", 10), 10);
    close(fds[1]);
    const FileText cut = FileText::ReadDescriptor(fds[0], 9);
    close(fds[0]);
    EXPECT_EQ(cut.status, FileText::Status::Refused);
    EXPECT_EQ(cut.problem, "is larger than 9 bytes");
}

} // namespace
} // namespace heft::test
