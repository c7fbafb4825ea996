// Engine core costs: a slot raise by handler count, and one headless frame of 1,000 enabled
// components.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Slot.h"
#include "engine/store/MemoryPrefStore.h"

namespace crease {
namespace {

// Both benchmarks build their state once, outside the timed loop: one raises a slot whose handlers
// each add to their own receiver's sum, the other steps an engine full of counting components.
struct Receiver {
  int sum = 0;
  void OnValue(int v) { sum += v; }
};

void BM_SlotRaise(benchmark::State& state) {
  const auto handlers = static_cast<std::size_t>(state.range(0));
  // Sized up front and not grown afterwards, since the slot is handed the address of each element
  // and a reallocation would leave those pointers dangling.
  std::vector<Receiver> receivers(handlers);
  Slot<int> slot;
  for (auto& r : receivers) {
    slot.Subscribe(&r, &Receiver::OnValue);
  }
  for (auto _ : state) {
    slot.Raise(1);
    benchmark::DoNotOptimize(receivers.front().sum);
  }
  // An item is one handler call, not one raise: with Arg(100) each iteration counts as 100.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(handlers));
}
BENCHMARK(BM_SlotRaise)->Arg(1)->Arg(10)->Arg(100);

class Ticker : public Component {
 public:
  void Update() override { ++ticks; }
  int ticks = 0;
};

void BM_FrameOf1000Components(benchmark::State& state) {
  Engine engine(std::make_unique<MemoryPrefStore>());
  for (int i = 0; i < 1000; ++i) {
    engine.CreateObject("Ticker" + std::to_string(i))->AddComponent<Ticker>();
  }
  for (auto _ : state) {
    engine.RunFrames(1);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOf1000Components);

}  // namespace
}  // namespace crease

BENCHMARK_MAIN();
