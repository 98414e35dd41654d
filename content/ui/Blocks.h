#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace content {

// A solid box shown for an object that has no art: its size and centre in the object's space,
// in the colour given. A window draws it from the renderer's bounds; headless it only is.
engine::MeshRenderer& AddBlock(engine::GameObject& object, glm::vec3 size, glm::vec4 color,
                               glm::vec3 center = glm::vec3(0.0f));

// The colours of what has a block: one a note tier (Level1 to Level12), the rest one a kind.
glm::vec4 NoteColor(int tier);
inline constexpr glm::vec4 kLetterColor{0.95f, 0.9f, 0.75f, 1.0f};
inline constexpr glm::vec4 kCellColor{0.15f, 0.17f, 0.2f, 0.5f};
inline constexpr glm::vec4 kBeggarColor{0.85f, 0.55f, 0.2f, 1.0f};
inline constexpr glm::vec4 kCharacterColor{0.55f, 0.45f, 0.7f, 1.0f};
inline constexpr glm::vec4 kStreetColor{0.36f, 0.36f, 0.38f, 1.0f};
inline constexpr glm::vec4 kWallColor{0.62f, 0.5f, 0.42f, 1.0f};
inline constexpr glm::vec4 kFloorColor{0.55f, 0.42f, 0.3f, 1.0f};
inline constexpr glm::vec4 kEnergyColor{1.0f, 0.85f, 0.1f, 1.0f};
inline constexpr glm::vec4 kVehicleColor{0.85f, 0.15f, 0.15f, 1.0f};
inline constexpr glm::vec4 kPropColor{0.6f, 0.6f, 0.65f, 1.0f};

}  // namespace content
