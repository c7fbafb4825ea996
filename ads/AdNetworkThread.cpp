#include "ads/AdNetworkThread.h"

#include <exception>

#include "engine/Log.h"
#include "engine/compat/Platform.h"

namespace crease {

namespace {

// Nothing may escape the network's work: on the thread an uncaught exception would end the process.
void RunTask(const std::function<void()>& task) {
  try {
    task();
  } catch (const std::exception& e) {
    LogCaughtException("an ad network task", e.what());
  } catch (...) {
    LogCaughtException("an ad network task");
  }
}

}  // namespace

AdNetworkThread::AdNetworkThread(Delivery delivery) : delivery_(delivery) {
  if (compat::kThreads) {
    thread_ = std::thread([this] { Run(); });
  }
}

AdNetworkThread::~AdNetworkThread() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) {
    thread_.join();
  }
}

void AdNetworkThread::Post(std::function<void()> task) {
  // Without a thread, work of either delivery waits for the next frame's Settle, which runs it.
  if (delivery_ == Delivery::Held || !compat::kThreads) {
    held_.push_back(std::move(task));
    return;
  }
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void AdNetworkThread::Settle() {
  if (!compat::kThreads) {
    // Work posted by this work runs at the next Settle, as it would after a held hand-over.
    std::vector<std::function<void()>> work = std::move(held_);
    held_.clear();
    for (const auto& task : work) {
      RunTask(task);
    }
    return;
  }
  if (delivery_ != Delivery::Held || held_.empty()) {
    return;
  }
  std::unique_lock lock(mutex_);
  for (auto& task : held_) {
    queue_.push_back(std::move(task));
  }
  held_.clear();
  wake_.notify_one();
  idle_.wait(lock, [this] { return (queue_.empty() && !busy_) || stop_; });
}

void AdNetworkThread::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return !queue_.empty() || stop_; });
    if (stop_) {
      return;
    }
    std::function<void()> task = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    RunTask(task);
    lock.lock();
    busy_ = false;
    if (queue_.empty()) {
      idle_.notify_all();
    }
  }
}

}  // namespace crease
