// The figures of an innings as the summary panel shows them, handed to the career records when
// that panel opens.
#pragma once

#include <string>
#include <vector>

namespace crease {

struct InningsSummary {
  struct Batsman {
    std::string name;
    int runs = 0;
    int balls = 0;
    int fours = 0;
    int sixes = 0;
  };
  struct Bowler {
    std::string name;
    int runs = 0;
    int wickets = 0;
  };
  std::vector<Batsman> batting;  // in batting order
  std::vector<Bowler> bowling;   // one per bowling-card row
  std::string battingTeam;
  std::string userTeam;
  std::string userName;
  int score = 0;
};

}  // namespace crease
