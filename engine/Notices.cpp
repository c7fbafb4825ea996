/*
 * Collects notices on one process-wide board, under a mutex. Ids stay in seen after their notices
 * are taken from pending, so a repeated id is dropped until ResetNotices clears both.
 */
#include "engine/Notices.h"

#include <mutex>
#include <set>
#include <utility>

namespace crease {
namespace {
struct NoticeBoard {
  std::mutex mutex;
  std::set<std::string, std::less<>> seen;
  std::vector<Notice> pending;
};
NoticeBoard& Board() {
  static NoticeBoard board;
  return board;
}
}  // namespace

void PostNotice(std::string id, std::string text) {
  NoticeBoard& board = Board();
  std::lock_guard lock(board.mutex);
  // The insert copies id, leaving it intact for the move below.
  if (!board.seen.insert(id).second) {
    return;
  }
  board.pending.push_back({std::move(id), std::move(text)});
}

std::vector<Notice> TakeNotices() {
  NoticeBoard& board = Board();
  std::lock_guard lock(board.mutex);
  return std::exchange(board.pending, {});
}

void ResetNotices() {
  NoticeBoard& board = Board();
  std::lock_guard lock(board.mutex);
  board.seen.clear();
  board.pending.clear();
}

}  // namespace crease
