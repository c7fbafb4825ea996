// Batting figures of one row of the batting scorecard.
#pragma once

#include "engine/ui/Graphic.h"

namespace crease {

struct summarydata {
  int ballvalue = 0;  // balls faced, dots and the dismissal ball included
  int runsvalue = 0;
  int fourvalue = 0;
  int sixvalue = 0;
  int srvalue = 0;                   // strike rate: kept for the card's layout, never computed
  Image* playerindentity = nullptr;  // icon of the batsman's role
};

}  // namespace crease
