// A player's own controller mappings, read from beside the settings file.
#include <fstream>

#include "tests/gamepad/pad_game.h"

namespace {

using PadMappings = PadGame;

TEST_F(PadMappings, AMappingBesideTheSettingsFileMakesAJoystickAController) {
  VirtualPad stick(VirtualPad::PlainJoystick);
  Advance(20);
  StartQuietRace();
  // Without a mapping its fourth button means nothing to the race.
  Press(stick, 3);
  ASSERT_FALSE(form->RaceState.Paused);

  char guid[64];
  int index = -1;
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == stick.Id()) index = i;
  ASSERT_GE(index, 0);
  SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
  {
    std::ofstream db(folder.path() / "gamecontrollerdb.txt");
    db << "# the player's own mappings\n"
       << guid << ",Test joystick,a:b0,b:b1,back:b2,start:b3,leftx:a0,lefty:a1,platform:"
       << SDL_GetPlatform() << ",\n";
  }
  form->LoadSettings();  // as at the start of the game
  Advance(20);

  Press(stick, 3);  // now the controller's Start
  EXPECT_TRUE(form->RaceState.Paused);
  Press(stick, 3);
  EXPECT_FALSE(form->RaceState.Paused);
  Press(stick, 2);  // Back
  EXPECT_TRUE(form->GameMainExit);
}

TEST_F(PadMappings, NoMappingFileChangesNothing) {
  ASSERT_FALSE(std::filesystem::exists(folder.path() / "gamecontrollerdb.txt"));
  VirtualPad stick(VirtualPad::PlainJoystick);
  Advance(20);
  form->LoadSettings();
  StartQuietRace();
  Press(stick, 3);
  EXPECT_FALSE(form->RaceState.Paused);
  EXPECT_TRUE(fakes.messages->errors.empty());
}

}  // namespace
