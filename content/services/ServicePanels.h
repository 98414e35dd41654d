#pragma once

namespace content {

// A level scene's service pieces: the onboarding milestones and the break panel that comes
// before an interstitial advertisement.
void AddLevelServices();

}  // namespace content
