#pragma once

namespace content {

inline constexpr int kCarRepairRequiredCards = 5;

// The seventh level scene: the street with the broken car and the drivable car that takes its
// place, the car repair cards and the chapter.
void BuildCarRepairScene();

}  // namespace content
