// A steady frame of the UI allocates nothing: the real menu and match scenes, built twice in a
// row with nothing changed, with every allocation counted by the test program's replaced global
// operator new (CountedAllocations.cpp). A frame whose label changed lays out that label alone.
#include <gtest/gtest.h>

#include "CountedAllocations.h"
#include "common/ContentFixture.h"
#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "render/UiDrawList.h"
#include "scenes/SceneTable.h"

namespace crease::render {
namespace {

class UiAllocationsTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    if (!fonts.LoadDefault()) {
      GTEST_SKIP() << "DejaVu Sans is not installed (Debian package fonts-dejavu-core)";
    }
    InitGameAssets(testing::TestContent());
    RegisterScenes(*engine);
  }
  long AllocationsOfOneBuild() {
    const auto before = static_cast<long>(testing::AllocationsOnThisThread());
    builder.Build(*engine, fonts, {}, list);
    return static_cast<long>(testing::AllocationsOnThisThread()) - before;
  }
  FontSet fonts;
  UiDrawListBuilder builder;
  UiDrawList list;
};

TEST_F(UiAllocationsTest, ASteadyFrameAllocatesNothingAndAChangedLabelIsLaidOutAlone) {
  for (int scene : {2, 5}) {
    SCOPED_TRACE(scene);
    engine->LoadSceneNow(scene);
    engine->RunFrames(3);
    builder.Build(*engine, fonts, {}, list);
    ASSERT_GT(list.quadCount(), 10u);
    EXPECT_EQ(AllocationsOfOneBuild(), 0);
    EXPECT_EQ(AllocationsOfOneBuild(), 0);
  }

  // One label's text changes: that label is laid out again, and only it.
  Text* label = nullptr;
  for (std::size_t r = 0; r < engine->rootCount() && label == nullptr; ++r) {
    for (Text* t : engine->GetRoot(r)->GetComponentsInChildren<Text>()) {
      if (!t->text.empty() && t->isActiveAndEnabled() && t->color.a > 0) {
        label = t;
        break;
      }
    }
  }
  ASSERT_NE(label, nullptr);
  label->text += "1";
  const std::size_t before = builder.layoutsMade();
  builder.Build(*engine, fonts, {}, list);
  EXPECT_EQ(builder.layoutsMade(), before + 1);
  EXPECT_EQ(AllocationsOfOneBuild(), 0);
}

}  // namespace
}  // namespace crease::render
