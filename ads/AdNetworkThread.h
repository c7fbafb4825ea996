// The local ad network's own thread: it runs the network's work (fetching ads, raising events, the
// location answer) in the order posted.
//
// Held delivery keeps the game deterministic: posted work waits until the main thread calls Settle
// at the start of the next frame, and Settle returns once the thread has run it, so an event always
// reaches the game on the frame after its cause, on every machine. Immediate delivery hands work to
// the thread at once and Settle does not wait, as a network on the other side of a socket would.
// A build without threads (the browser's) runs all posted work in the next frame's Settle.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace crease {

class AdNetworkThread {
 public:
  enum class Delivery { Held, Immediate };

  explicit AdNetworkThread(Delivery delivery);
  AdNetworkThread(const AdNetworkThread&) = delete;
  AdNetworkThread& operator=(const AdNetworkThread&) = delete;
  // Drops work not yet started, lets the running task finish and joins the thread.
  ~AdNetworkThread();

  void Post(std::function<void()> task);
  // Main thread, once a frame. Held: hands over the held work and waits until it has run.
  void Settle();

 private:
  void Run();

  const Delivery delivery_;
  std::vector<std::function<void()>> held_;  // main thread only
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> queue_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;  // last: starts once the members above exist (none without threads)
};

}  // namespace crease
