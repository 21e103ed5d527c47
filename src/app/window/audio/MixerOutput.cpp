/*
 * Plays named clips on SDL_mixer's channels and feeds the continuous ride sound through its music
 * hook. If audio cannot open, open_ stays false: play returns -1 and the other calls make no
 * sound. Clips are loaded or synthesised on first use, then kept by name until the destructor.
 */
#include "app/window/audio/MixerOutput.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include <SDL.h>
#include <SDL_mixer.h>

#include "app/window/audio/SoundSynth.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"

namespace crank::app {

// Rounds to SDL_mixer's range of 0 to 128: 0.7 gives 89.6, plus 0.5 is 90.1, so 90.
static int mixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

MixerOutput::MixerOutput() {
#ifndef __EMSCRIPTEN__
  // Without sound cards only a sound server can play; trying the cards' own driver then just
  // fills the terminal with its complaints. The browser has its own driver.
  std::error_code ec;
  if (!SDL_GetHint(SDL_HINT_AUDIODRIVER) && !std::filesystem::exists("/dev/snd", ec))
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio");
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::message(std::string("No audio: ") + SDL_GetError() + "; the game runs silent");
    return;
  }
  // Ask for exactly this format so that synthesised samples need no conversion.
  if (Mix_OpenAudioDevice(rate_, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    Log::message(std::string("No audio device: ") + Mix_GetError() + "; the game runs silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(32);
  // Must exist before the hook is set, since the audio thread may call mixRide at once.
  ride_ = std::make_unique<RideSynth>(rate_);
  Mix_HookMusic(&MixerOutput::mixRide, this);
  open_ = true;
}

MixerOutput::~MixerOutput() {
  if (!open_) return;
  // The order matters: the hook uses ride_, playing channels use the chunks, and synthesised
  // chunks point into the samples that clips_ owns.
  Mix_HookMusic(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& [name, c] : clips_)
    if (c->chunk) Mix_FreeChunk(c->chunk);
  clips_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerOutput::chunk(const std::string& clip) {
  auto it = clips_.find(clip);
  if (it != clips_.end()) return it->second->chunk;
  auto c = std::make_unique<Clip>();
  // A clip name is a resource name, never a path: anything else is synthesised.
  const bool plainName = clip.find_first_of("/\\") == std::string::npos && clip.find("..") == std::string::npos;
  // A .wav wins over an .ogg; one that fails to load is logged and the next is tried.
  for (const char* ext : {".wav", ".ogg"}) {
    if (!plainName) break;
    const auto file = Assets::path("sounds/" + clip + ext);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    c->chunk = Mix_LoadWAV(file.string().c_str());
    if (c->chunk) break;
    Log::warning("Cannot load sound " + file.string() + ": " + Mix_GetError());
  }
  if (!c->chunk) {
    c->samples = SoundSynth::render(clip, rate_);
    // SDL_mixer does not copy these samples, so the vector must stay unchanged while the chunk
    // lives.
    c->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c->samples.data()),
                                 static_cast<Uint32>(c->samples.size() * sizeof(int16_t)));
  }
  Mix_Chunk* out = c->chunk;
  clips_.emplace(clip, std::move(c));
  return out;
}

int MixerOutput::play(const std::string& clip, float volume, bool loop) {
  if (!open_) return -1;
  Mix_Chunk* c = chunk(clip);
  if (!c) return -1;
  // Takes a free channel, or gives -1 when all 32 are busy. The volume is set on every play
  // because a channel keeps its last one.
  const int voice = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  if (voice >= 0) Mix_Volume(voice, mixVolume(volume));
  return voice;
}

void MixerOutput::setVolume(int voice, float volume) {
  if (open_ && voice >= 0) Mix_Volume(voice, mixVolume(volume));
}

void MixerOutput::stop(int voice) {
  if (open_ && voice >= 0) Mix_HaltChannel(voice);
}

void MixerOutput::setMasterVolume(float volume) {
  // Kept separately because SDL_mixer's master volume does not reach the music hook; the ride gets
  // it with the next setRide.
  master_ = std::clamp(volume, 0.0f, 1.0f);
  if (open_) Mix_MasterVolume(mixVolume(volume));
}

void MixerOutput::setRide(const RideSound& ride) {
  if (open_) ride_->setTarget(ride, master_);
}

void MixerOutput::mixRide(void* self, unsigned char* stream, int bytes) {
  std::memset(stream, 0, static_cast<size_t>(bytes));
  // A stereo frame of 16-bit samples is 4 bytes, so 4096 bytes are 1024 frames.
  static_cast<MixerOutput*>(self)->ride_->mixInto(reinterpret_cast<int16_t*>(stream), bytes / 4);
}

// Pauses the clip channels only; the ride's hook keeps being called.
void MixerOutput::setPaused(bool paused) {
  if (!open_) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

}  // namespace crank::app
