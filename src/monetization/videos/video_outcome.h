#pragma once

// What a screen tells of a rewarded video that paid nothing.
namespace tresk::monetization {

/// Tells the player once, by a toast, why the rewarded video that a screen asked for paid nothing:
/// it could not be had or failed (`failed`), or it was left before its end (`canceled`). A screen
/// keeps both from the video's answer and calls this from its `Update`, which clears them; a
/// failure is told alone, whatever else was kept with it.
void TellVideoOutcome(bool& failed, bool& canceled);

}  // namespace tresk::monetization
