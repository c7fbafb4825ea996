#include "game/frontend/LinkOpener.h"

#include <mutex>

#include "engine/Log.h"
#include "engine/compat/Platform.h"

namespace crease {

namespace {

constexpr std::size_t kLongestAddress = 2048;

std::mutex gOpenerMutex;
std::string& OpenerProgram() {
  static std::string program = "xdg-open";
  return program;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) {
    return false;
  }
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
    if (c != prefix[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool IsWebAddress(std::string_view address) {
  if (address.empty() || address.size() > kLongestAddress) {
    return false;
  }
  std::size_t rest = 0;
  if (StartsWithNoCase(address, "https://")) {
    rest = 8;
  } else if (StartsWithNoCase(address, "http://")) {
    rest = 7;
  } else {
    return false;
  }
  // Only what a URL is made of: letters, digits, "-._~", the delimiters ":/?#[]@!()*+,=" and "%"
  // escapes. Blanks, quotes, ";|&<>`$", backslashes, braces, controls and raw non-ASCII bytes have
  // no place in an address a browser takes.
  constexpr std::string_view kAllowedMarks = "-._~:/?#[]@!()*+,=%";
  for (char c : address) {
    const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit && kAllowedMarks.find(c) == std::string_view::npos) {
      return false;
    }
  }
  // A host: something before the path, query or fragment.
  const std::size_t hostEnd = address.find_first_of("/?#", rest);
  return (hostEnd == std::string_view::npos ? address.size() : hostEnd) > rest;
}

bool OpenLink(std::string_view address) {
  if (!IsWebAddress(address)) {
    // The refused text may be anything; log only its length, not the text.
    Log("links: refused an address that is not an http or https address (", address.size(), " bytes)");
    return false;
  }
  std::string program;
  {
    std::lock_guard lock(gOpenerMutex);
    program = OpenerProgram();
  }
  std::string error;
  if (!compat::OpenAddress(program, std::string(address), error)) {
    Log("links: ", error);
    return false;
  }
  LogDebug("links: opening ", address);
  return true;
}

void SetLinkOpener(std::string program) {
  std::lock_guard lock(gOpenerMutex);
  OpenerProgram() = program.empty() ? "xdg-open" : std::move(program);
}

}  // namespace crease
