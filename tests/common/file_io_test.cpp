/*
 * Tests reading a whole file and replacing one atomically, on real files in a temporary folder.
 * Failures are provoked through the file system, with an absent file, a missing parent folder and
 * a target that cannot be replaced, and then the status, its message and what is left on disk are
 * checked.
 */
#include "common/file_io.h"

#include "support/file_text.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

namespace {

using common::ReadFileBytes;
using common::StatusCode;
using common::WriteFileAtomically;
using gait::test::FileText;

// Counts direct children only; a subfolder is one entry whatever it holds.
std::size_t EntriesIn(const std::filesystem::path& dir)
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST(FileIo, ReadsEveryByteOfSmallAndLargeFiles)
{
    gait::test::TempDir dir;
    // Larger than one read chunk, with NUL and CR bytes, so nothing stops or translates early.
    std::string large(3 << 20, '\0');
    // The pattern repeats every 251 bytes, which does not divide a power of two, so a chunk of
    // such a size read twice or out of order would show.
    for (std::size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>(i * 7 % 251);
    // The length 5 is needed: without it the string would end at the NUL and lose the "b".
    for (const std::string& text : {std::string(), std::string("a\r\n\0b", 5), large}) {
        const auto path = dir / "bytes.bin";
        ASSERT_TRUE(WriteFileAtomically(path, text).ok());
        // Shows that reading replaces the old content instead of adding to it, also for an empty
        // file.
        std::string read = "left over";
        const common::Status status = ReadFileBytes(path, read);
        EXPECT_TRUE(status.ok()) << status.message;
        EXPECT_EQ(read, text);
    }
}

TEST(FileIo, MissingFileIsNamedWithTheSystemsReason)
{
    gait::test::TempDir dir;
    const auto path = dir / "absent.skd";
    std::string bytes = "left over";
    const common::Status status = ReadFileBytes(path, bytes);
    EXPECT_EQ(status.code, StatusCode::CannotOpen);
    EXPECT_FALSE(status);
    EXPECT_EQ(status.message, path.string() + ": cannot open the file: No such file or directory");
    // A failed read empties the buffer, so old bytes cannot be mistaken for the file's content.
    EXPECT_TRUE(bytes.empty());
}

TEST(FileIo, FailedWriteKeepsTheOldFileAndLeavesNoTemporary)
{
    gait::test::TempDir dir;
    const auto path = dir / "kept.txt";
    ASSERT_TRUE(WriteFileAtomically(path, "old").ok());
    ASSERT_TRUE(WriteFileAtomically(path, "new").ok());
    EXPECT_EQ(FileText(path), "new");
    // The second write replaced the file and left nothing beside it.
    EXPECT_EQ(EntriesIn(dir.path()), 1u);

    // A folder that is not empty cannot be replaced by a file: the rename fails at the end.
    const auto folder = dir / "folder";
    std::filesystem::create_directories(folder / "inside");
    const common::Status replaced = WriteFileAtomically(folder, "text");
    EXPECT_EQ(replaced.code, StatusCode::CannotWrite);
    // rfind from position 0 yields 0 only if the message starts with this text; the system's
    // reason after it is left open.
    EXPECT_EQ(replaced.message.rfind(folder.string() + ": cannot replace the file: ", 0), 0u) << replaced.message;
    EXPECT_TRUE(std::filesystem::is_directory(folder / "inside"));
    // The two entries are kept.txt and the folder.
    EXPECT_EQ(EntriesIn(dir.path()), 2u) << "no temporary file left";

    // A missing parent folder is an error; it is not created.
    const common::Status created = WriteFileAtomically(dir / "no-such-folder" / "file.txt", "text");
    EXPECT_EQ(created.code, StatusCode::CannotWrite);
    EXPECT_NE(created.message.find("cannot create the file"), std::string::npos) << created.message;
    EXPECT_EQ(FileText(path), "new");
}

} // namespace
