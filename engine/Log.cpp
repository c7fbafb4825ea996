/*
 * Sends log lines to one process-wide sink, or to stderr while none is set. One mutex covers both
 * replacing and calling the sink; the verbose flag is a separate atomic.
 */
#include "engine/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace crease {
namespace {
// The ad network's thread may log too, so the sink is guarded.
std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}
LogSink& Sink() {
  static LogSink sink;
  return sink;
}
std::atomic<bool> gVerbose{false};
}  // namespace

void SetVerboseLog(bool verbose) {
  gVerbose.store(verbose, std::memory_order_relaxed);
}

bool VerboseLog() {
  return gVerbose.load(std::memory_order_relaxed);
}

LogSink SetLogSink(LogSink sink) {
  std::lock_guard lock(SinkMutex());
  LogSink previous = std::move(Sink());
  Sink() = std::move(sink);
  return previous;
}

void LogLine(std::string_view line) {
  std::lock_guard lock(SinkMutex());
  if (Sink()) {
    // Runs with the non-recursive mutex held, so a sink must not log or replace the sink itself.
    Sink()(line);
    return;
  }
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace crease
