/*
 * Splits a driver line into a command word and an optional value, then applies it to the network
 * that LocalAdNetwork::Running returns. The command is recognised before the network is looked up,
 * so a foreign line yields nullopt even when no network runs, while an ads- command then gets an
 * error.
 */
#include "ads/AdDriverCommands.h"

#include "ads/LocalAdNetwork.h"

namespace crease {

namespace {
// Takes the next word off the front of `rest`, skipping leading spaces; the result is empty once
// only spaces remain.
std::string_view NextWord(std::string_view& rest) {
  while (!rest.empty() && rest.front() == ' ') {
    rest.remove_prefix(1);
  }
  const auto space = rest.find(' ');
  const std::string_view word = rest.substr(0, space);
  rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
  return word;
}
}  // namespace

std::optional<std::string> ExecuteAdCommand(std::string_view line) {
  if (!line.empty() && line.back() == '\r') {
    line.remove_suffix(1);
  }
  std::string_view rest = line;
  const std::string_view command = NextWord(rest);
  // Stays null for ads-ready alone, which is how the code below tells the query from the switches.
  void (LocalAdNetwork::*set)(bool) = nullptr;
  if (command == "ads-fill") {
    set = &LocalAdNetwork::SetFill;
  } else if (command == "ads-fail-show") {
    set = &LocalAdNetwork::SetFailShow;
  } else if (command == "ads-close-early") {
    set = &LocalAdNetwork::SetCloseEarly;
  } else if (command != "ads-ready") {
    return std::nullopt;
  }

  LocalAdNetwork* network = LocalAdNetwork::Running();
  if (network == nullptr) {
    return "err no local ad network is running";
  }
  if (set == nullptr) {
    return network->rewardedReady() ? "ok true" : "ok false";
  }
  const std::string_view value = NextWord(rest);
  // Extra words are refused: "ads-fill on now" leaves "now" in `rest` and gets the error.
  if ((value != "on" && value != "off") || !NextWord(rest).empty()) {
    return "err " + std::string(command) + " takes on or off";
  }
  (network->*set)(value == "on");
  return "ok";
}

}  // namespace crease
