// Diagnostic log. Lines carry no behaviour: they go to stderr (or a sink a test or the app sets),
// never to the screen. Never pass a secret to Log.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace crease {

using LogSink = std::function<void(std::string_view line)>;

// Replaces where log lines go; an empty sink restores stderr. Returns the previous sink.
LogSink SetLogSink(LogSink sink);
void LogLine(std::string_view line);

template <class... Parts>
void Log(const Parts&... parts) {
  std::ostringstream out;
  (out << ... << parts);
  LogLine(out.str());
}

}  // namespace crease
