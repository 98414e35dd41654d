/*
 * Builds a small scene with a player and a FastShadow object and checks what the component makes
 * of its Projector and Camera. The setup is read off right after Build: the camera renders the
 * caster layer into a texture, and the projector's material casts that texture. Following is
 * checked by moving or destroying the player and stepping frames. Build fills the fixture's
 * pointers to player, projector and camera, so it has to come before their use.
 */
#include "engine/core/GameObject.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Projector.h"
#include "engine/rendering/Texture.h"
#include "game/framework/FastShadow.h"
#include "tests/support/EngineFixture.h"

#include <cmath>
#include <limits>

namespace {

using engine::LogLevel;
using game::FastShadow;

// Layer numbers, not masks: the mask for layer 8 is 1 << 8 = 256, and for layer 9 it is 512.
constexpr int kCasterLayer = 8;
constexpr int kReceiverIgnored = 9;

class FastShadowTest : public testing_support::EngineFixture {
protected:
    // The shadow object as a scene holds it, with the parts asked for, and the player to follow.
    FastShadow& Build(bool withProjector = true, bool withCamera = true,
                      glm::vec2 size = {1024.0f, 1024.0f}) {
        // This Build hides the fixture's own, hence the qualified call below. A part that is not
        // asked for leaves its pointer member as it was.
        FastShadow* built = nullptr;
        EngineFixture::Build([&] {
            player = &CreateObject("Player");
            // FastShadow is handed no reference to the player and has to find it in the scene.
            player->tag = "Player";
            player->transform().SetPosition({2.0f, 0.0f, 3.0f});
            auto& object = CreateObject("FastShadow");
            if (withProjector) projector = &object.AddComponent<engine::Projector>();
            if (withCamera) camera = &object.AddComponent<engine::Camera>();
            built = &object.AddComponent<FastShadow>();
            // The fields are set inside the callback because the setup has run by the time Build
            // returns: the tests check its results and its log at once.
            built->LayerCaster = 1 << kCasterLayer;
            built->LayerIgnoreReceiver = 1 << kReceiverIgnored;
            built->Size = size;
            built->FalloffTex = falloff;
        });
        return *built;
    }

    // Compared by pointer, so the material must hold this very texture.
    std::shared_ptr<engine::Texture> falloff = std::make_shared<engine::Texture>();
    engine::GameObject* player = nullptr;
    engine::Projector* projector = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(FastShadowTest,
       SetsUpAnOrthographicCameraRenderingTheCastersIntoTheTextureTheProjectorCasts) {
    Build();
    ASSERT_NE(projector->material, nullptr);
    const engine::Material& material = *projector->material;
    EXPECT_EQ(material.shader, "Ombra/Projector/ProjectorShadow");
    EXPECT_EQ(material.GetColor("_Color"), glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(material.GetTexture("_FalloffTex"), falloff);
    EXPECT_FLOAT_EQ(material.GetFloat("_Intensity"), 0.5f);

    EXPECT_TRUE(projector->orthographic);
    EXPECT_FLOAT_EQ(projector->orthographicSize, 10.0f);
    EXPECT_FLOAT_EQ(projector->aspectRatio, 1.0f);
    EXPECT_EQ(projector->ignoreLayers, 1 << kReceiverIgnored);

    const auto& texture = camera->targetTexture;
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name, "ShadowRT");
    EXPECT_EQ(texture->width, 1024);
    EXPECT_EQ(texture->height, 1024);
    EXPECT_EQ(texture->depth, 0);
    EXPECT_EQ(texture->format, engine::RenderTextureFormat::R8);
    EXPECT_EQ(texture->antiAliasing, 1);
    EXPECT_EQ(texture->filterMode, engine::FilterMode::Bilinear);
    EXPECT_EQ(texture->wrapMode, engine::TextureWrapMode::Clamp);
    EXPECT_EQ(material.GetTexture("_ShadowTex"), texture);  // what the camera renders is cast

    EXPECT_EQ(camera->clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(camera->backgroundColor, glm::vec4(0.0f));
    EXPECT_TRUE(camera->orthographic);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 10.0f);
    // The lowest int is -2^31, which a float holds exactly, so a plain comparison works.
    EXPECT_EQ(camera->depth, static_cast<float>(std::numeric_limits<std::int32_t>::min()));
    EXPECT_EQ(camera->cullingMask, 1 << kCasterLayer);
    EXPECT_EQ(camera->pixelWidth(), 1024);
}

TEST_F(FastShadowTest, ATextureTwiceAsWideAsHighGivesTheProjectorAnAspectOfTwo) {
    Build(true, true, {512.5f, 256.0f});
    // The ratio comes from Size as given, about 2.002. Taken from the texture's whole pixels, 512
    // / 256, it would be 2 and the check would fail.
    EXPECT_FLOAT_EQ(projector->aspectRatio, 512.5f / 256.0f);
    EXPECT_EQ(camera->targetTexture->width, 512);  // whole pixels
}

TEST_F(FastShadowTest, FollowsThePlayerFromTwentyUnitsBackLookingDownAtFiftyDegrees) {
    FastShadow& shadow = Build();
    Step(2);  // the first frame moves along the object's old forward axis
    // A reference, so the later checks read the position as it stands after the steps in between.
    const engine::Transform& self = shadow.transform();
    const glm::vec3 target = player->transform().position();
    EXPECT_NEAR(glm::distance(self.position(), target), 20.0f, 1e-4f);
    const glm::vec3 toTarget = glm::normalize(target - self.position());
    EXPECT_NEAR(glm::dot(toTarget, self.forward()), 1.0f, 1e-5f);
    // The view drops by sin 50 degrees, about 0.766, per unit, so at 20 units the camera sits
    // about 15.3 above the player.
    EXPECT_NEAR(std::asin(-self.forward().y), glm::radians(50.0f), 1e-4f);
    // The projector sits there too, so the shadow falls on the ground under the player but not
    // on the ignored layer.
    EXPECT_TRUE(projector->Covers(target, 0));
    EXPECT_FALSE(projector->Covers(target, kReceiverIgnored));

    player->transform().SetPosition({-5.0f, 0.0f, 1.0f});
    // One frame is enough here, since the object is already turned to its final angle.
    Step();
    EXPECT_NEAR(glm::distance(self.position(), player->transform().position()), 20.0f, 1e-4f);

    // Once the player is gone the shadow camera stays where it was.
    const glm::vec3 last = self.position();
    engine::Destroy(*player);
    // Three frames give the component the chance to move without a target; the position to compare
    // with was copied before.
    Step(3);
    EXPECT_EQ(self.position(), last);
}

TEST_F(FastShadowTest, AMissingProjectorOrCameraIsLoggedAndOnlyItsPartIsSkipped) {
    struct Case {
        bool projector;
        bool camera;
        const char* logged;
        const char* notLogged;
    };
    // Each case names the error that must be logged and part of the other one, which must stay out
    // of the log.
    for (const Case& c : {Case{false, true, "Projector Component Missing!!", "Camera Component"},
                          Case{true, false, "Camera Component Missing!!", "Projector Component"}}) {
        SCOPED_TRACE(c.logged);
        log.Clear();
        // Build does not reset these, and a pointer left from the first case would lead to a
        // destroyed object.
        projector = nullptr;
        camera = nullptr;
        FastShadow& shadow = Build(c.projector, c.camera);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
        EXPECT_FALSE(log.Contains(c.notLogged));
        // The part that is there is set up in full.
        if (camera) {
            ASSERT_NE(camera->targetTexture, nullptr);
            EXPECT_EQ(camera->targetTexture->name, "ShadowRT");
            EXPECT_EQ(camera->cullingMask, 1 << kCasterLayer);
        }
        // Without a camera the shadow texture is still made and given to the projector's material.
        if (projector) {
            ASSERT_NE(projector->material, nullptr);
            const auto texture = projector->material->GetTexture("_ShadowTex");
            ASSERT_NE(texture, nullptr);
            EXPECT_EQ(texture->name, "ShadowRT");
        }
        // It still follows.
        Step(2);
        EXPECT_NEAR(glm::distance(shadow.transform().position(), player->transform().position()),
                    20.0f, 1e-4f);
        // Empties the scene for the next case, since a player left over would carry the same tag
        // as the new one.
        engine::Destroy(*player);
        engine::Destroy(shadow.gameObject());
        Step();
    }
}

}  // namespace
