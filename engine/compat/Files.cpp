#include "engine/compat/Files.h"

#include <cerrno>
#include <cstring>
#include <utility>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#define CREASE_POSIX_FILES 1
#endif

namespace crease::compat {

const char* Describe(EntryKind kind) {
  switch (kind) {
    case EntryKind::kMissing:
      return "missing";
    case EntryKind::kRegularFile:
      return "a file";
    case EntryKind::kDirectory:
      return "a folder";
    case EntryKind::kDanglingLink:
      return "a link to nothing";
    case EntryKind::kSpecial:
      return "a FIFO, a device or a socket";
  }
  return "something unknown";
}

bool IsDiskFull(int error) {
#ifdef EDQUOT
  // A used-up quota stops writes just as a full disk does.
  if (error == EDQUOT) {
    return true;
  }
#endif
  return error == ENOSPC;
}

#ifdef CREASE_POSIX_FILES

EntryKind KindOf(const std::filesystem::path& path) {
  struct stat own {};
  // Any lstat failure, not only an absent entry, reads as kMissing.
  if (::lstat(path.c_str(), &own) != 0) {
    return EntryKind::kMissing;
  }
  // Only a link needs the second call; otherwise the entry is its own target.
  struct stat target = own;
  if (S_ISLNK(own.st_mode) && ::stat(path.c_str(), &target) != 0) {
    return EntryKind::kDanglingLink;
  }
  if (S_ISREG(target.st_mode)) {
    return EntryKind::kRegularFile;
  }
  return S_ISDIR(target.st_mode) ? EntryKind::kDirectory : EntryKind::kSpecial;
}

FileId IdOf(const std::filesystem::path& path) {
#if defined(__linux__) && defined(STATX_INO)
  // Asks for the inode alone. A plain stat reads the file's times, and a file whose times were read
  // takes a fine-grained time at its next write, which dirties its inode: every save that follows
  // such a check then costs its sync about half as much again.
  struct statx info {};
  if (::statx(AT_FDCWD, path.c_str(), 0, STATX_INO, &info) != 0 || !(info.stx_mask & STATX_INO)) {
    return {};
  }
  const std::uint64_t device = (static_cast<std::uint64_t>(info.stx_dev_major) << 32) | info.stx_dev_minor;
  return {device, static_cast<std::uint64_t>(info.stx_ino), true};
#else
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    return {};
  }
  return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino), true};
#endif
}

FileLock::Result FileLock::Take(const std::filesystem::path& file, std::string* error) {
  // An earlier lock goes first, so a failed Take leaves nothing held.
  Release();
  // O_NOFOLLOW refuses a link as the last path component. O_CLOEXEC matters because a started
  // program inheriting the descriptor would keep the lock alive after this process closed it.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    if (error != nullptr) {
      *error = std::strerror(errno);
    }
    return Result::kFailed;
  }
  // LOCK_NB returns at once instead of waiting for the other holder.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since close may overwrite errno.
    const int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK) {
      return Result::kHeldElsewhere;
    }
    // fd_ stays -1 here, so held() is false even though the result is kTaken.
    if (why == ENOLCK || why == EINVAL || why == ENOSYS) {
      return Result::kTaken;  // a file system without locks: go on unguarded rather than refuse to run
    }
    if (error != nullptr) {
      *error = std::strerror(why);
    }
    return Result::kFailed;
  }
  fd_ = fd;
  return Result::kTaken;
}

void FileLock::Release() {
  if (fd_ >= 0) {
    ::close(fd_);  // closing the last descriptor drops the lock
    // Makes a second Release harmless; the old number may by then belong to another file.
    fd_ = -1;
  }
}

void SyncFolder(const std::filesystem::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

#else

EntryKind KindOf(const std::filesystem::path& path) {
  std::error_code ec;
  const auto own = std::filesystem::symlink_status(path, ec);
  if (ec || !std::filesystem::exists(own)) {
    return EntryKind::kMissing;
  }
  const auto target = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(target)) {
    return EntryKind::kDanglingLink;
  }
  if (std::filesystem::is_regular_file(target)) {
    return EntryKind::kRegularFile;
  }
  return std::filesystem::is_directory(target) ? EntryKind::kDirectory : EntryKind::kSpecial;
}

FileId IdOf(const std::filesystem::path& path) {
  std::error_code ec;
  // No inode numbers: a file that is there counts as the same file.
  return std::filesystem::is_regular_file(path, ec) ? FileId{0, 0, true} : FileId{};
}

// Nothing is opened, so held() stays false in this build.
FileLock::Result FileLock::Take(const std::filesystem::path&, std::string*) {
  return Result::kTaken;
}
void FileLock::Release() {}
void SyncFolder(const std::filesystem::path&) {}

#endif

FileLock::~FileLock() {
  Release();
}

// The source is left at -1, so its destructor cannot drop the moved lock.
FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  // Without this test, a self-move would release the lock.
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

}  // namespace crease::compat
