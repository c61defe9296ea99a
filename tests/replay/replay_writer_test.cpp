/*
 * Runs ReplayWriter against real files in a temporary folder and decodes what has reached them.
 * Create makes the file and writes the header, Add only hands over a record, and Flush brings the
 * added records to the file. After a flush has failed, the writer refuses later ones, so the file
 * keeps its whole records and at most a cut last one.
 */
#include "replay/replay_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "base/host_file.h"
#include "support/temp_dir.h"

namespace halvorn::replay {
namespace {

namespace fs = std::filesystem;

Header WriterTestHeader() {
  Header header;
  header.engineVersion = "test";
  header.seed = 42;
  header.disk.fill(7);
  return header;
}

// The replay in the file as it is now.
Result<Replay> ReadBack(const fs::path& path) {
  auto bytes = TRY(ReadHostFile(path));
  return DecodeReplay(bytes);
}

fs::perms Permissions(const fs::path& path) {
  return fs::status(path).permissions();
}

TEST(ReplayWriter, WritesTheHeaderAtOnceAndTheRecordsWhenFlushed) {
  testing::TempDir dir;
  const fs::path path = dir.path() / "game.hrp";
  auto writer = ReplayWriter::Create(path, WriterTestHeader(), ReplayWriter::Existing::Refuse);
  ASSERT_TRUE(writer) << writer.error().message;
  EXPECT_EQ(Permissions(path), fs::perms::owner_read | fs::perms::owner_write);
  const std::vector<Record> records = {platform::KeyEvent{platform::Key::Space, true}, Tick{},
                                       SaveRead{std::vector<uint8_t>{1, 2, 3}}, Tick{}};
  for (const auto& record : records) (*writer)->Add(record);
  // Read before the flush on purpose: the header is there, the four records are not.
  EXPECT_EQ(ReadBack(path), (Replay{WriterTestHeader(), {}}));
  ASSERT_TRUE((*writer)->Flush());
  EXPECT_EQ(ReadBack(path), (Replay{WriterTestHeader(), records}));
}

// An existing file is left as it was unless it is to be replaced; then it is emptied and made
// private.
TEST(ReplayWriter, ReplacesAnExistingFileOnlyWhenTold) {
  testing::TempDir dir;
  const std::vector<uint8_t> earlier(100, 1);
  const fs::path path = dir.write("game.hrp", earlier);
  // The file is made readable to others first, so the private permissions found after replacing it
  // cannot be left over from before.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::others_read);
  auto refused = ReplayWriter::Create(path, WriterTestHeader(), ReplayWriter::Existing::Refuse);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message, "cannot create " + path.string() + " (File exists)");
  EXPECT_EQ(ReadHostFile(path), earlier);

  ASSERT_TRUE(ReplayWriter::Create(path, WriterTestHeader(), ReplayWriter::Existing::Replace));
  EXPECT_EQ(Permissions(path), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadBack(path), (Replay{WriterTestHeader(), {}}));
}

TEST(ReplayWriter, AFileInAMissingFolderCannotBeCreated) {
  testing::TempDir dir;
  const fs::path path = dir.path() / "missing" / "game.hrp";
  auto writer = ReplayWriter::Create(path, WriterTestHeader(), ReplayWriter::Existing::Refuse);
  ASSERT_FALSE(writer);
  EXPECT_EQ(writer.error().message,
            "cannot create " + path.string() + " (No such file or directory)");
}

// Holds the size of the files this program writes to a limit while it lives, with the signal
// of a write past the limit ignored, so that such a write fails as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit) {
    ::getrlimit(RLIMIT_FSIZE, &earlier_);
    // Only the soft limit is lowered. An ordinary process cannot raise its hard limit again, so
    // lowering that too would make the destructor's restore fail.
    const rlimit held = {limit, earlier_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &held);
    // By default this signal ends the process. When it is ignored, the write returns the error
    // EFBIG, whose text is "File too large".
    earlierHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &earlier_);
    std::signal(SIGXFSZ, earlierHandler_);
  }
  // A copy would put the earlier limit and handler back a second time, perhaps while another limit
  // is in force.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit earlier_{};
  void (*earlierHandler_)(int) = nullptr;
};

TEST(ReplayWriter, WritesNothingMoreAfterAFailedFlush) {
  testing::TempDir dir;
  const fs::path path = dir.path() / "game.hrp";
  auto writer = ReplayWriter::Create(path, WriterTestHeader(), ReplayWriter::Existing::Refuse);
  ASSERT_TRUE(writer) << writer.error().message;
  (*writer)->Add(Tick{});
  ASSERT_TRUE((*writer)->Flush());
  const auto size = fs::file_size(path);
  {
    // The save read needs 16 bytes: type, status, four of length and ten of content. Only the
    // first three fit, so the flush fails with a piece of the record already in the file.
    FileSizeLimit limit(size + 3);
    (*writer)->Add(SaveRead{std::vector<uint8_t>(10, 1)});
    auto flushed = (*writer)->Flush();
    ASSERT_FALSE(flushed);
    EXPECT_EQ(flushed.error().message, "cannot write " + path.string() + " (File too large)");
  }
  (*writer)->Add(Tick{});
  // The limit is lifted by now and the disk would take the bytes, so this refusal comes from the
  // writer remembering the failure. The piece in the file ends within the length field, and a tick
  // written after it would be read as part of that length.
  auto flushed = (*writer)->Flush();
  ASSERT_FALSE(flushed);
  EXPECT_EQ(flushed.error().message,
            "cannot write " + path.string() + " (an earlier write failed)");
  EXPECT_EQ(fs::file_size(path), size + 3);
  // The three stray bytes are a cut record to the decoder, which gives back the one tick flushed
  // before them.
  EXPECT_EQ(ReadBack(path), (Replay{WriterTestHeader(), {Tick{}}}));
}

}  // namespace
}  // namespace halvorn::replay
