// The few file-system facts and acts the store needs beyond std::filesystem: what kind of entry sits
// at a path without opening it, which file a path names now, an exclusive lock on a file held for a
// whole run, and a sync of a folder so a rename survives a power cut. POSIX here; elsewhere each has a
// fallback that keeps the game working (no lock, no folder sync).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace crease::compat {

enum class EntryKind {
  kMissing,
  kRegularFile,
  kDirectory,
  kDanglingLink,  // a symbolic link whose target does not exist
  kSpecial,       // a FIFO, a device, a socket: never to be opened as a file of ours
};

// Looks at the entry without opening it (a FIFO would block, a device could do anything). A link is
// judged by what it points to.
EntryKind KindOf(const std::filesystem::path& path);
const char* Describe(EntryKind kind);  // "a folder", "a FIFO, a device or a socket", ...

// Which file a path names now; equal ids are the same file.
struct FileId {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool valid = false;
  bool operator==(const FileId&) const = default;
};
FileId IdOf(const std::filesystem::path& path);

// An exclusive lock on `file` (created when missing) for as long as the object lives. Only one
// process at a time holds it.
class FileLock {
 public:
  enum class Result { kTaken, kHeldElsewhere, kFailed };

  FileLock() = default;
  ~FileLock();
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // On kFailed, `error` says why (the system's words).
  Result Take(const std::filesystem::path& file, std::string* error);
  void Release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Makes the entries of `dir` (renames, new files) durable. Best effort.
void SyncFolder(const std::filesystem::path& dir);

// True when `error` (an errno value) means the disk is full.
bool IsDiskFull(int error);

}  // namespace crease::compat
