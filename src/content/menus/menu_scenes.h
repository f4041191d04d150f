#pragma once

namespace kelmo {

class LoadingAnimation;
struct PremadeWorldsPattern;

// Once, before the first frame that would otherwise wait for it.
void PrepareThumbnailCopies();

void BuildIntroScene();
void BuildWorldSelectScene();
void BuildLoadingScene();

// For any scene in which the player waits: a main camera with the screen fade, and the loading figure on the loading
// colour. Call it after making the scene's root.
LoadingAnimation& BuildLoadingBackdrop();

PremadeWorldsPattern LoadPremadeWorldsPattern();

}  // namespace kelmo
