// Diagnostic log. Lines carry no behaviour: they go to stderr (or a sink a test or the app sets),
// never to the screen. Never pass a secret to Log.
//
// Log is for what a player or a packager needs to see (a damaged save kept aside, saving failing);
// LogDebug for the developer's trail (each ball's outcome, the ad network's start-up), shown only
// when the app runs with --verbose.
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

// Whether LogDebug lines are written; off unless the app turns it on.
void SetVerboseLog(bool verbose);
bool VerboseLog();

template <class... Parts>
void Log(const Parts&... parts) {
  std::ostringstream out;
  (out << ... << parts);
  LogLine(out.str());
}

template <class... Parts>
void LogDebug(const Parts&... parts) {
  if (VerboseLog()) {
    Log(parts...);
  }
}

}  // namespace crease
