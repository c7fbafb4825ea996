#include "scenes/gameplay/Stage.h"

namespace crease {

Stage BuildStage(Engine& engine, GameObject* parent) {
  Stage stage;
  stage.root = engine.CreateObject("Stage", parent);
  return stage;
}

}  // namespace crease
