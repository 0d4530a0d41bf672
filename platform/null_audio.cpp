/*
 * Builds the silent services: a wave list over a mixer that plays nothing, and a music library
 * that loads nothing.
 */
#include "platform/null_audio.h"

#include "platform/wave_list_output.h"

std::unique_ptr<WaveOutput> MakeNullWaveOutput() {
  return std::make_unique<WaveListOutput>(std::make_unique<NullWaveMixer>());
}

std::unique_ptr<MusicLibrary> MakeNullMusicLibrary() {
  return std::make_unique<NullMusicLibrary>();
}
