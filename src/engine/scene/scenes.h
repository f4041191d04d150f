#pragma once

#include <functional>
#include <string>

#include "engine/scene/scene_object.h"

// The scenes by name, and the one that is playing.
namespace kelmo::Scenes {

// `build` makes the scene's objects; their components wake, and then start, in the order they were added. Objects
// are destroyed in the opposite order, so make the scene's root first. `prepare` may warm caches for a held load: it
// is called once a frame, from the frame after the request, until it answers that it is done.
void Add(std::string name, std::function<void()> build, std::function<bool()> prepare = {});
bool Exists(std::string_view name);

// Replaces the current scene at the end of the frame. Of several requests in a frame the last one holds.
void Load(std::string_view name);

// Prepares a scene over the next frames and then waits, at a progress of kHeldProgress, for AllowActivation.
inline constexpr float kHeldProgress = 0.9f;
void LoadHeld(std::string_view name);
float HeldProgress();
void AllowActivation();

// While suspended, a requested scene waits: its opening is not to be played behind a movie.
void SuspendLoads(bool suspended);

const std::string& ActiveName();

// The invisible parent of all the top objects, for walking the whole scene.
const SceneObject& All();

// The first active object of that name.
SceneObject* Find(std::string_view name);

// A message from the device's side, delivered at the start of the next frame. Any thread may post.
void PostMessage(std::string object, std::string method, std::string text = {});

// Asks the host to pause, which saves, and then to end the program.
void Quit();
bool IsQuitting();  // Also when no engine is running.

// Tells the game of a pause or a resume that the host did not make, as when a screen of the device has covered it.
void NotifyPause(bool paused);

}  // namespace kelmo::Scenes
