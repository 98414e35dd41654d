/*
 * Checks that blend shape weights are set and read by index, and that an index past the end reads
 * as 0 and logs an error.
 */
#include "engine/rendering/SkinnedMeshRenderer.h"

#include "tests/support/EngineFixture.h"

namespace {

using SkinnedMeshRendererTest = testing_support::EngineFixture;

TEST_F(SkinnedMeshRendererTest, WeightsByIndexAndAClearErrorForAMissingIndex) {
    auto& mesh = CreateObject("Face").AddComponent<engine::SkinnedMeshRenderer>();
    mesh.blendShapeWeights = {0.0f, 10.0f};
    mesh.SetBlendShapeWeight(1, 55.0f);
    EXPECT_EQ(mesh.GetBlendShapeWeight(1), 55.0f);
    // Two weights allow indices 0 and 1; this must not grow the list.
    mesh.SetBlendShapeWeight(2, 30.0f);
    EXPECT_EQ(mesh.GetBlendShapeWeight(2), 0.0f);
    EXPECT_EQ(mesh.blendShapeCount(), 2);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Blend shape index 2 is out of range on 'Face'"));
}

}  // namespace
