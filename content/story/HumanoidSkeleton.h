#pragma once

namespace engine {
class GameObject;
class HumanoidRig;
}  // namespace engine

namespace content {

// A humanoid skeleton standing 1.75 high under the model; its rig declares the bones by id.
engine::HumanoidRig& AddHumanoidSkeleton(engine::GameObject& model);

}  // namespace content
