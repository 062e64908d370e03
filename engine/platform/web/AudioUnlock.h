#pragma once
// Browsers start a page's sound suspended until the player touches it. UnlockAudio resumes
// the audio contexts of emscripten's OpenAL; call it from a touch or click handler (it does
// nothing once they run).

namespace heft {

void UnlockAudio();

} // namespace heft
