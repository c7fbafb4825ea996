#include "game/match/TextAnim.h"

namespace crease {

void TextAnim::PlayTextAnim(Text* /*label*/) {}

}  // namespace crease
