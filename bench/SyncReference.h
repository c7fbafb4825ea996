// The disk's own cost of a save, the reference the store benchmarks stand beside: one 4 KB page
// overwritten in place and synced with fdatasync, as often as the benchmark runs it.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include <benchmark/benchmark.h>

namespace crease::bench {

inline void Fdatasync4KB(benchmark::State& state, const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    state.SkipWithError("cannot create the sync probe file");
    return;
  }
  std::vector<char> block(4096, 'x');
  if (::pwrite(fd, block.data(), block.size(), 0) != static_cast<ssize_t>(block.size())) {
    state.SkipWithError("cannot write the sync probe file");
  }
  ::fdatasync(fd);
  char tick = 0;
  for (auto _ : state) {
    block[0] = ++tick;  // dirty the page again so every sync has work to do
    if (::pwrite(fd, block.data(), block.size(), 0) != static_cast<ssize_t>(block.size()) ||
        ::fdatasync(fd) != 0) {
      state.SkipWithError("write or fdatasync failed");
      break;
    }
  }
  ::close(fd);
}

}  // namespace crease::bench
