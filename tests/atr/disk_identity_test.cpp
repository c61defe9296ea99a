#include "atr/disk_identity.h"

#include <gtest/gtest.h>

#include "atr/atr_file_system.h"
#include "support/memory_disk.h"

namespace halvorn::atr {
namespace {

using testing::MemoryDisk;
using testing::ToBytes;

// A disk of the files, listed in the order given.
MemoryDisk DiskOf(std::initializer_list<std::pair<std::string, std::string>> files) {
  MemoryDisk disk;
  for (const auto& [name, content] : files) disk.Set(name, ToBytes(content));
  return disk;
}

std::string Hex(const FileSystem& disk) {
  auto identity = IdentifyDisk(disk);
  return identity ? IdentityHex(*identity) : identity.error().message;
}

// The digest of the bytes 05000000 "A.TXT" 0500000000000000 "hello" 05000000 "B.DAT"
// 0300000000000000 "xyz", as sha256sum gives it.
constexpr const char* kTwoFilesIdentity =
    "758937aad0cbcabacae1450e2f1e3144c5cd3f577dbbd10595d8e79aa9e75c3a";

TEST(DiskIdentity, IsTheDigestOfTheFilesSortedByName) {
  EXPECT_EQ(Hex(DiskOf({{"B.DAT", "xyz"}, {"A.TXT", "hello"}})), kTwoFilesIdentity);
  EXPECT_EQ(Hex(DiskOf({{"A.TXT", "hello"}, {"B.DAT", "xyz"}})), kTwoFilesIdentity);
}

TEST(DiskIdentity, AnImageHasTheIdentityOfItsFiles) {
  const MemoryDisk disk = DiskOf({{"B.DAT", "xyz"}, {"A.TXT", "hello"}});
  auto image = NewAtrFS(std::make_shared<MemorySource>(disk.Image()));
  ASSERT_TRUE(image) << image.error().message;
  EXPECT_EQ(Hex(**image), kTwoFilesIdentity);
}

TEST(DiskIdentity, OneChangedByteChangesIt) {
  MemoryDisk disk = DiskOf({{"A.TXT", "hello"}, {"B.DAT", "xyz"}});
  disk.Set("B.DAT", ToBytes("xyZ"));
  EXPECT_NE(Hex(disk), kTwoFilesIdentity);
}

// A disk whose listing names a file that cannot be read.
class DiskWithLostFile : public MemoryDisk {
 public:
  Result<std::vector<std::string>> List() const override {
    return std::vector<std::string>{"LOST.DAT"};
  }
};

TEST(DiskIdentity, AFileThatCannotBeReadIsAnError) {
  EXPECT_EQ(Hex(DiskWithLostFile()), "cannot read LOST.DAT (file does not exist)");
}

}  // namespace
}  // namespace halvorn::atr
