/*
 * Computes a SHA-256 identity from a disk's file names and contents, and spells it in hex. Files
 * are fed to one running digest in sorted order, so their order in the directory makes no
 * difference; a failure at any file ends the work without an identity.
 */
#include "atr/disk_identity.h"

#include <openssl/evp.h>

#include <memory>
#include <vector>

#include "base/little_endian.h"

namespace halvorn::atr {

namespace {

using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

bool update(EVP_MD_CTX* context, const std::vector<uint8_t>& bytes) {
  return EVP_DigestUpdate(context, bytes.data(), bytes.size()) == 1;
}

}  // namespace

Result<DiskIdentity> IdentifyDisk(const FileSystem& disk) {
  auto names = disk.ListSorted();
  if (!names) return Errorf("cannot list the disk ({})", names.error());
  // The deleter frees the context on each early return.
  DigestContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) {
    return Errorf("cannot start a SHA-256 digest");
  }
  for (const auto& name : *names) {
    auto content = disk.ReadFile(name);
    if (!content) return Errorf("cannot read {} ({})", name, content.error());
    // The lengths mark where each part ends. Without them, name "A" with content "BC" would digest
    // like name "AB" with content "C".
    std::vector<uint8_t> framing;
    AppendLittleEndian(framing, name.size(), 4);
    framing.insert(framing.end(), name.begin(), name.end());
    AppendLittleEndian(framing, content->size(), 8);
    if (!update(context.get(), framing) || !update(context.get(), *content)) {
      return Errorf("cannot digest {}", name);
    }
  }
  DiskIdentity identity{};
  unsigned int size = 0;
  if (EVP_DigestFinal_ex(context.get(), identity.data(), &size) != 1 || size != identity.size()) {
    return Errorf("cannot finish a SHA-256 digest");
  }
  return identity;
}

std::string IdentityHex(const DiskIdentity& identity) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (uint8_t byte : identity) {
    // High half first: 0xA5 becomes "a5".
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0xF]);
  }
  return hex;
}

}  // namespace halvorn::atr
