/*
 * Turns the shared enumerations into fixed English names, one switch per type, returning string
 * literals that the caller must not free.
 */
#include "game/hub/Enums.h"

namespace crease {

const char* ToString(BatsmanEnums value) {
  switch (value) {
    case BatsmanEnums::Four:
      return "Four";
    case BatsmanEnums::Six:
      return "Six";
    case BatsmanEnums::Runs:
      return "Runs";
    case BatsmanEnums::Out:
      return "Out";
    case BatsmanEnums::Dot:
      return "Dot";
    case BatsmanEnums::None:
      return "None";
  }
  // Reached only by a number outside the enumeration, such as a bad authored value cast to it; the
  // result is still a printable string, not null.
  return "?";
}

const char* ToString(BowlerEnum value) {
  switch (value) {
    case BowlerEnum::Spinner:
      return "Spinner";
    case BowlerEnum::Medium:
      return "Medium";
    case BowlerEnum::Fast:
      return "Fast";
    case BowlerEnum::LegSpin:
      return "LegSpin";
  }
  return "?";
}

const char* ToString(BallForceEnum value) {
  switch (value) {
    case BallForceEnum::Left:
      return "Left";
    case BallForceEnum::Right:
      return "Right";
    case BallForceEnum::Forward:
      return "Forward";
    case BallForceEnum::Down:
      return "Down";
  }
  return "?";
}

}  // namespace crease
