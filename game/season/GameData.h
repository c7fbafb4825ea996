// Moved: the season record is content (its first-run values are authored).
#pragma once

#include "content/records/GameData.h"
