// Sound effects and music as the main window plays them: gated by the Sound and Music
// flags, with the current screen's track restarted when a module has run through.
#include "app/main_form.h"
#include "audio/music.h"
#include "audio/sound_effects.h"

void TMainForm::PlaySound(const std::string& name, bool wait) { sound_->PlaySound(name, wait); }
void TMainForm::StopSounds(const std::string& what) { sound_->StopSounds(what); }
void TMainForm::PlayMusic(const std::string& track) { music_->PlayMusic(track); }
void TMainForm::StopMusic() { music_->StopMusic(); }
void TMainForm::MusicCheck() { music_->MusicCheck(ScreenTrack()); }
