#pragma once
// The end of a race with a score that earns a place, as the result tests need it.
#include <string>

#include "app/main_form.h"
#include "platform/keys.h"
#include "tests/support/game_harness.h"

// On the game-over screen after the game-over picture's time, with `name` and `country`
// in the edit boxes and the send box as `send` says; then Enter stores the entry.
inline void StoreEntry(GameHarness& game, int32_t score, const std::string& name,
                       const std::string& country, bool send) {
  TMainForm& form = *game.form;
  form.SetScreen(ScreenGameOver);
  game.Frames(1);
  form.Score = score;
  form.Timer1.SetEnabled(false);
  form.Edit2.Text = form.PlayerName = name;
  form.Edit1.Text = country;
  form.CheckHighScore();  // opens the name entry
  if (send) form.GameSendResultClick();
  game.Key(vk::Return);
}
