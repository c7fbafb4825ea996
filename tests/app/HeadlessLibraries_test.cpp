// A headless run, --help and --version load no window, GL or sound library: the binary does not
// name one, and a running headless game has none mapped. Those come only with the window module.
#include <elf.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/TempDir.h"

namespace crease {
namespace {

// These are matched as substrings, so version suffixes do not matter. The dot in "libGL." lets it
// match libGL.so.1 but not libGLdispatch.so.0.
constexpr const char* kWindowLibraries[] = {"libglfw", "libGLES", "libGL.", "libEGL", "libopenal", "libX11"};

// Reads to the end of the stream instead of asking for a size, since files under /proc report a
// size of 0. A file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The libraries an ELF file names as needed (its DT_NEEDED entries).
std::vector<std::string> NeededLibraries(const std::string& path) {
  const std::string file = ReadFile(path);
  std::vector<std::string> out;
  // The size is tested first, so that neither the comparison nor the header copy reads past the
  // end of a short file.
  if (file.size() < sizeof(Elf64_Ehdr) || std::memcmp(file.data(), ELFMAG, SELFMAG) != 0) {
    ADD_FAILURE() << path << " is not an ELF file";
    return out;
  }
  Elf64_Ehdr header;
  std::memcpy(&header, file.data(), sizeof header);
  auto section = [&](std::size_t index) {
    // Stays zeroed when the header would lie outside the file. Its type is then SHT_NULL, which
    // the loop below skips.
    Elf64_Shdr s{};
    const std::size_t at = header.e_shoff + index * header.e_shentsize;
    if (at + sizeof s <= file.size()) {
      std::memcpy(&s, file.data() + at, sizeof s);
    }
    return s;
  };
  for (std::size_t k = 0; k < header.e_shnum; ++k) {
    const Elf64_Shdr dynamic = section(k);
    if (dynamic.sh_type != SHT_DYNAMIC) {
      continue;
    }
    // The sh_link of a dynamic section is the index of the string table that its name offsets
    // point into.
    const Elf64_Shdr strings = section(dynamic.sh_link);
    // Counts whole entries only: at 16 bytes each, a size of 40 gives entries 0 and 1.
    for (std::size_t e = 0; (e + 1) * sizeof(Elf64_Dyn) <= dynamic.sh_size; ++e) {
      Elf64_Dyn entry;
      std::memcpy(&entry, file.data() + dynamic.sh_offset + e * sizeof entry, sizeof entry);
      if (entry.d_tag == DT_NEEDED && strings.sh_offset + entry.d_un.d_val < file.size()) {
        // The name runs from its offset to the terminating zero byte in the string table.
        out.emplace_back(file.data() + strings.sh_offset + entry.d_un.d_val);
      }
    }
  }
  return out;
}

bool IsWindowLibrary(const std::string& name) {
  for (const char* library : kWindowLibraries) {
    if (name.find(library) != std::string::npos) {
      return true;
    }
  }
  return false;
}

TEST(HeadlessLibrariesTest, TheBinaryNamesNoWindowGlOrSoundLibrary) {
  const std::vector<std::string> needed = NeededLibraries(CREASE_BINARY);
  ASSERT_FALSE(needed.empty()) << "a positive control: the binary needs at least the C library";
  for (const std::string& name : needed) {
    EXPECT_FALSE(IsWindowLibrary(name)) << name;
  }
}

TEST(HeadlessLibrariesTest, ARunningHeadlessGameHasNoneMapped) {
  testing::TempDir data;
  int in[2], out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    // The child must drop its copy of in[1] as well, or its own input would never reach the end.
    for (int fd : {in[0], in[1], out[0], out[1]}) {
      close(fd);
    }
    execl(CREASE_BINARY, CREASE_BINARY, "--headless", "--drive", "--data-dir", data.path().c_str(),
          static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit skips the test program's exit handlers, and status 127
    // fails the last check.
    _exit(127);
  }
  // With the parent's out[1] closed, a child that dies ends the read loop below instead of
  // blocking it.
  close(in[0]);
  close(out[1]);
  // Once it has answered, its content, scene and store are up: whatever it loads is loaded.
  const std::string command = "step 0.1\n";
  ASSERT_EQ(write(in[1], command.data(), command.size()), static_cast<ssize_t>(command.size()));
  std::string answer;
  char c = 0;
  while (read(out[0], &c, 1) == 1 && c != '\n') {
    answer += c;
  }
  // The maps must be read while the child still runs, so before its input is closed: an exited
  // process has no mappings to show.
  const std::string maps = ReadFile("/proc/" + std::to_string(child) + "/maps");
  close(in[1]);  // the input ends: the game quits
  int status = 0;
  waitpid(child, &status, 0);
  close(out[0]);
  EXPECT_EQ(answer, "ok");
  EXPECT_NE(maps.find("libsqlite3"), std::string::npos) << "a positive control: the store's library is there";
  for (const char* library : kWindowLibraries) {
    EXPECT_EQ(maps.find(library), std::string::npos) << library;
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace crease
