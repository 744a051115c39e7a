#pragma once
// The component types of the audio module, for the type registry. A component added to this module is
// added to this list; the game registers every module's list at start-up, and a test program the
// list of the module it tests.
namespace eng::audio {

void registerAudioTypes();

}  // namespace eng::audio
