#pragma once

class tExcBase;
class tKelKernel;

/// What the exercise screen does when the instruments or inputs of the selected exercise may have changed, apart from
/// laying its widgets out: the GUI state shows the instruments that the control settings have checked, and an active
/// exercise starts or stops the microphone and the MIDI input to match. Nothing happens at home.
///
/// The screen calls it from its `UpdateWorkareaGUI`, and then lays itself out; tests call it in the screen's place.
void ApplyWorkareaSettings(tKelKernel& aKernel);
