/*
 * TempFolder makes a folder whose name combines the process id and a random number, and removes it
 * again. GameHarness builds the main form on the fakes, with its settings file in that folder. It
 * moves fake time forward itself, firing the form's timers and then the frame timer's tick.
 */
#include "tests/support/game_harness.h"

#include <random>
#include <unistd.h>

TempFolder::TempFolder() {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() /
          ("afr-test-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// temp_ is declared first, so its folder already exists when folder is initialised from it.
GameHarness::GameHarness(bool start) : folder(temp_.path()) {
  form = std::make_unique<TMainForm>(fakes.set);
  form->SettingsPath = (folder / "Config.cfg").string();
  if (start) Start();
}

// The form goes first, while the fakes it uses and the folder still exist.
GameHarness::~GameHarness() { form.reset(); }

bool GameHarness::Start() { return form->Start(); }

void GameHarness::FireDue() {
  uint32_t now = fakes.clock->now;
  for (TTimer* t : {&form->Timer1, &form->Timer_Level, &form->Timer_Nitro, &form->Timer_LevCompl,
                    &form->Timer_police, &form->Timer_GO})
    form->Guarded([&] { t->FireIfDue(now); });
  // TakeTick returns the frame timer's lag count for the current time, and a frame runs only when
  // that count is positive.
  int lag = form->DXTimer.TakeTick(now);
  if (lag > 0) form->FrameTick(lag);
}

void GameHarness::Advance(uint32_t ms) {
  // Stepping one millisecond at a time lets each timer fire at its own due time.
  for (uint32_t i = 0; i < ms; ++i) {
    ++fakes.clock->now;
    FireDue();
  }
}

void GameHarness::Frames(int count) {
  for (int i = 0; i < count; ++i) Advance(16);
}

void GameHarness::FrameAfter(uint32_t ms) {
  // The clock jumps at once, so one FireDue sees all the elapsed time: a single frame with a
  // larger lag count.
  fakes.clock->now += ms;
  FireDue();
}
