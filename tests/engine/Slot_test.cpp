/*
 * Drives Slot and Event through subscribing, raising and unsubscribing, and judges them by what
 * the handlers record in containers or counters local to the test. A Listener's log entry joins
 * its tag, the handler and the payload, so one vector comparison checks who ran, in what order and
 * with what value. Some handlers change the list they are called from, and that must not disturb
 * the raise in progress.
 */
#include "engine/Slot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crease {
namespace {

struct Listener {
  std::vector<std::string>* log;
  std::string tag;
  // Null unless a test sets it. The two handlers that change the list during a raise dereference
  // it, so it must be set before they run.
  Slot<int>* slot = nullptr;
  Listener* other = nullptr;

  void A(int v) { log->push_back(tag + "A" + std::to_string(v)); }
  void B(int v) { log->push_back(tag + "B" + std::to_string(v)); }
  void LeaveDuringRaise(int v) {
    log->push_back(tag + "leave" + std::to_string(v));
    slot->Unsubscribe(this, &Listener::LeaveDuringRaise);
  }
  void AddOtherDuringRaise(int v) {
    log->push_back(tag + "add" + std::to_string(v));
    slot->Subscribe(other, &Listener::A);
  }
};

TEST(SlotTest, CallsHandlersInSubscriptionOrderWithDuplicates) {
  std::vector<std::string> log;
  Listener x{&log, "x"}, y{&log, "y"};
  Slot<int> slot;
  EXPECT_TRUE(slot.empty());
  slot.Raise(1);  // nothing listens: nothing happens
  slot.Subscribe(&x, &Listener::A);
  slot.Subscribe(&y, &Listener::A);
  slot.Subscribe(&x, &Listener::A);
  slot.Subscribe(&x, &Listener::B);
  slot.Raise(7);
  EXPECT_EQ(log, (std::vector<std::string>{"xA7", "yA7", "xA7", "xB7"}));
}

TEST(SlotTest, UnsubscribeRemovesTheLastEqualPairOnly) {
  std::vector<std::string> log;
  Listener x{&log, "x"}, y{&log, "y"};
  Slot<int> slot;
  slot.Subscribe(&x, &Listener::A);
  slot.Subscribe(&y, &Listener::A);
  slot.Subscribe(&x, &Listener::A);
  slot.Subscribe(&y, &Listener::B);
  slot.Unsubscribe(&x, &Listener::A);  // the third entry goes
  slot.Unsubscribe(&x, &Listener::B);  // no such pair: unchanged
  // x.A, y.A and y.B remain. Had the first x.A gone instead, the log would read yA1, xA1, yB1.
  slot.Raise(1);
  EXPECT_EQ(log, (std::vector<std::string>{"xA1", "yA1", "yB1"}));
  slot.Unsubscribe(&x, &Listener::A);
  slot.Unsubscribe(&y, &Listener::A);
  slot.Unsubscribe(&y, &Listener::B);
  EXPECT_TRUE(slot.empty());
}

TEST(SlotTest, RaiseUsesTheListAsItWasWhenItBegan) {
  std::vector<std::string> log;
  Slot<int> slot;
  Listener leaver{&log, "l", &slot}, adder{&log, "a", &slot}, late{&log, "n"};
  adder.other = &late;
  slot.Subscribe(&leaver, &Listener::LeaveDuringRaise);
  slot.Subscribe(&adder, &Listener::AddOtherDuringRaise);
  slot.Subscribe(&late, &Listener::B);
  slot.Raise(1);
  // The leaver still ran and the new handler waits for the next raise.
  EXPECT_EQ(log, (std::vector<std::string>{"lleave1", "aadd1", "nB1"}));
  log.clear();
  // The list is now the adder, late's B and late's A. The adder appends a second A during this
  // raise too, and that one does not run yet.
  slot.Raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{"aadd2", "nB2", "nA2"}));
}

TEST(SlotTest, PayloadFreeSlotAndWiredEvent) {
  int calls = 0;
  struct R {
    int* calls;
    void F() { ++*calls; }
  } r{&calls};
  Slot<> slot;
  slot.Subscribe(&r, &R::F);
  slot.Raise();
  EXPECT_EQ(calls, 1);

  Event<> onClick;
  std::vector<int> order;
  onClick.AddListener([&] { order.push_back(1); });
  onClick.AddListener([&] {
    order.push_back(2);
    // Joins the list while Invoke is still running, so 3 is missing from the expected order.
    onClick.AddListener([&] { order.push_back(3); });
  });
  onClick.Invoke();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace crease
