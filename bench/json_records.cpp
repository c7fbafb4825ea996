// Writing and reading a full season record: ten teams on the points table, nine opponents.
#include <benchmark/benchmark.h>

#include <string>

#include "content/records/GameData.h"
#include "engine/json/Record.h"

namespace {

// Builds one season record and times its conversion to JSON text and back. Both benchmarks start
// from the same record, and each reports its rate in bytes of the JSON text.
crease::GameData TenTeamSeason() {
  crease::GameData d;
  d.GameEdition = 7;
  d.Completed_edition = 6;
  d.GameMode = 2;
  d.GameOvers = 10;
  d.vsiteration = 4;
  d.Trophies = 3;
  d.Pointtable_Teams = {"Harbour Gulls",  "Quarry Foxes",  "Saltmarsh Owls", "Tinmoor Hawks",
                        "Ashdown Rovers", "Kelpie Bay XI", "Millrace Larks", "Northcliff Elks",
                        "Redfern Otters", "Umberly Stags"};
  // Row i has 9 - i wins and i losses, so wins and losses add up to the 9 matches: i = 3 gives 6
  // won, 3 lost and 12 points.
  for (int i = 0; i < 10; ++i) {
    d.Pointtable_Won.push_back(9 - i);
    d.Pointtable_Loss.push_back(i);
    d.Pointtable_Points.push_back(2 * (9 - i));
    d.Pointtable_Matches.push_back(9);
  }
  d.Player_name = "Jessamy Okonkwo-Lind";
  d.FinalMatch_Status = "pending";
  d.MyTeam = d.Pointtable_Teams[0];
  d.matchplayed = 9;
  // Starts at the second entry because the first is MyTeam; the team list must be filled before
  // this.
  d.vsteams.assign(d.Pointtable_Teams.begin() + 1, d.Pointtable_Teams.end());
  return d;
}

void BM_GameDataToJson(benchmark::State& state) {
  const crease::GameData season = TenTeamSeason();
  for (auto _ : state) {
    std::string text = crease::ToJson(season);
    benchmark::DoNotOptimize(text);
  }
  // The size comes from one more conversion after the timed loop, so it adds nothing to the
  // measured time.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(crease::ToJson(season).size()));
}
BENCHMARK(BM_GameDataToJson);

void BM_GameDataFromJson(benchmark::State& state) {
  const std::string text = crease::ToJson(TenTeamSeason());
  for (auto _ : state) {
    auto season = crease::FromJson<crease::GameData>(text);
    // Tested in each pass, so a failed read ends the run with an error instead of counting as a
    // fast one.
    if (!season) {
      state.SkipWithError("the season did not read back");
      break;
    }
    benchmark::DoNotOptimize(season);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_GameDataFromJson);

}  // namespace

BENCHMARK_MAIN();
