/*
 * Keeps the assets in a function-local static, built on the first StageAssets call and returned by
 * reference.
 */
#include "game/presentation/PresentationAssets.h"

namespace crease {

PresentationAssets& StageAssets() {
  static PresentationAssets assets;
  return assets;
}

}  // namespace crease
