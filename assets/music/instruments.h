#pragma once
// The game's synthesized instrument set. Pitched instruments sound at the true pitch
// of the note they are played on; drums sound as generated on C-4 (kDrumNote).

#include "assets/music/xm_writer.h"

namespace music {

inline constexpr std::uint8_t kDrumNote = 49;  // C-4

xm::Instrument SawBass();       // saw with a closing low-pass sweep, short sustain
xm::Instrument PulseLead();     // pulse with slow width motion and delayed vibrato
xm::Instrument SoftLead();      // near-sine flute-like lead with a gentle attack
xm::Instrument WarmPad();       // three detuned saws, slow attack and release
xm::Instrument ElectricKeys();  // decaying FM tine, for arpeggios and stabs
xm::Instrument Kick();          // sine sweep with a short click
xm::Instrument Snare();         // filtered noise over a pitched body
xm::Instrument ClosedHat();     // short high-passed noise
xm::Instrument OpenHat();       // longer high-passed noise
xm::Instrument Crash();         // long bright noise wash

}  // namespace music
