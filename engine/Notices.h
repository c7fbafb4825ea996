// Notices for the player: short texts about what happened to their progress (a damaged save kept
// aside, a record replaced, saving failing or working again). Any layer posts one; the game's notice
// toast shows them in turn. Each event is posted under an id and shown once per run, however often
// the code that finds it runs.
#pragma once

#include <string>
#include <vector>

namespace crease {

struct Notice {
  std::string id;
  std::string text;
};

// Queues `text` unless a notice with this id was posted before in this run. Thread-safe.
void PostNotice(std::string id, std::string text);
// The notices posted and not yet taken, oldest first.
std::vector<Notice> TakeNotices();
// Forgets every id and pending notice (a test starting a new "run").
void ResetNotices();

}  // namespace crease
