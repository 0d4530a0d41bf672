#pragma once
// The end of every crash that costs the player's car health: a car with health left only
// bangs against the obstacle; a car with none left is lost.
#include "app/main_form.h"

// `withDeadSound` adds the "dead" sound before the explosion's "boom", as the crashes with
// traffic and with the police's road blocks do.
inline void FinishCrash(bool withDeadSound) {
  if (MainForm->RaceState.Health > 0) {
    MainForm->PlaySound("boom_stena");
    return;
  }
  if (withDeadSound) MainForm->PlaySound("dead");
  MainForm->PlaySound("boom");
  MainForm->ByeByeMyCar();
}
