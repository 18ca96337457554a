#include "radio/PanelCommands.h"

#include "core/Rig.h"

void PanelCommands::TrackBar1Change(int position) {
  r.panel.TrackBar[1].Position.set(position);
  if (position >= 0 && position < static_cast<int>(MsgSquelch.size()))
    r.link.SendFrame(MsgSquelch[position]);
}

void PanelCommands::TrackBar2Change(int position) {
  r.panel.TrackBar[2].Position.set(position);
  if (position >= 0 && position < static_cast<int>(MsgIfWidth.size()))
    r.link.SendFrame(MsgIfWidth[position]);
}

void PanelCommands::ToolButton3Click() { r.link.SendFrame(MsgReset); }

void PanelCommands::ToolButton7Click() {
  r.link.SendFrame(MsgCsqMode);
  // Carrier-squelch mode takes effect with a fresh tuning command.
  r.tuner.TuneTo(r.RxFreq, Tuner::plusShift(r.TxFreq, r.Shift), Colors::clLime);
}

void PanelCommands::ToolButton9Click() {
  // The flag changes only once the frame is out.
  if (!r.LampOn) {
    r.link.SendFrame(MsgLampOn);
    r.LampOn = true;
  } else {
    r.link.SendFrame(MsgLampOff);
    r.LampOn = false;
  }
}

void PanelCommands::ToolButton10Click() {
  if (!r.KeyLightOn) {
    r.link.SendFrame(MsgKeyLightOn);
    r.KeyLightOn = true;
  } else {
    r.link.SendFrame(MsgKeyLightOff);
    r.KeyLightOn = false;
  }
}
