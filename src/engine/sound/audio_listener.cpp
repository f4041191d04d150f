/*
 * Points the mixer at the object of the listener that woke last.
 */
#include "engine/sound/audio_listener.h"

#include "engine/sound/mixer.h"

namespace kelmo {

void AudioListener::OnWake() { Mixer::Current().SetListener(&Object()); }

void AudioListener::OnDestroy() {
  // If another has since taken over, it stays the listener.
  if (Mixer::Current().Listener() == &Object()) Mixer::Current().SetListener(nullptr);
}

}  // namespace kelmo
