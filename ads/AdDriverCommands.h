// Driver commands that control the running local ad network:
//
//   ads-fill on|off        off: the loaded ads are dropped and none loads until it is on again
//   ads-fail-show on|off   on: every show fails (no ad screen; a rewarded show raises its failure)
//   ads-close-early on|off on: a rewarded ad closes itself halfway, without the reward
//   ads-ready              ok true|false: a rewarded ad is loaded and ready to show
//
// Each answers "ok", "ok VALUE" or "err MESSAGE", like every driver command, and acts at once.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace crease {

// No answer when the line is not an ads- command, so the driver can try its own commands next.
std::optional<std::string> ExecuteAdCommand(std::string_view line);

}  // namespace crease
