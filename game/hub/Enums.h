// The shared enumerations. Their numbers are fixed: authored data holds them as numbers.
#pragma once

#include <cstdint>

namespace crease {

// What the batsman does on the current ball.
enum class BatsmanEnums : std::int32_t { Four = 0, Six = 1, Runs = 2, Out = 3, Dot = 4, None = 5 };

// The bowler's delivery style; selects the bowler's rows of the animation table.
enum class BowlerEnum : std::int32_t { Spinner = 0, Medium = 1, Fast = 2, LegSpin = 3 };

// A force authored per shot variant and recorded by the delivery; it moves nothing.
enum class BallForceEnum : std::int32_t { Left = 0, Right = 1, Forward = 2, Down = 3 };

// Which side bats in the current innings, as the toss's choice is stored under "elect".
enum class BattingSide : std::int32_t { Unknown = 0, User = 1, Opponent = 2 };

// The other side: the sides swap at the innings break.
constexpr BattingSide Other(BattingSide side) {
  return side == BattingSide::User ? BattingSide::Opponent : BattingSide::User;
}

const char* ToString(BatsmanEnums value);
const char* ToString(BowlerEnum value);
const char* ToString(BallForceEnum value);

}  // namespace crease
