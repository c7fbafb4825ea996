#include "ads/AdNetworkThread.h"

#include <exception>

#include "engine/Log.h"

namespace crease {

AdNetworkThread::AdNetworkThread(Delivery delivery) : delivery_(delivery), thread_([this] { Run(); }) {}

AdNetworkThread::~AdNetworkThread() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  thread_.join();
}

void AdNetworkThread::Post(std::function<void()> task) {
  if (delivery_ == Delivery::Held) {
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
    // Nothing may escape the thread: an uncaught exception here would end the process.
    try {
      task();
    } catch (const std::exception& e) {
      LogCaughtException("an ad network task", e.what());
    } catch (...) {
      LogCaughtException("an ad network task");
    }
    lock.lock();
    busy_ = false;
    if (queue_.empty()) {
      idle_.notify_all();
    }
  }
}

}  // namespace crease
