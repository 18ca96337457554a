#pragma once
// The panel layer in one piece: the state the windows mirror, the presenter
// that keeps it in step with the radio, the start-up banner, and the operator
// actions the windows call.
#include "panel/OperatorActions.h"
#include "panel/PanelState.h"
#include "panel/Presenter.h"
#include "panel/StartupBanner.h"

class Panel {
 public:
  Panel(Radio& radio, EventGate& gate, Prompter& prompter)
      : presenter_(radio, state_), banner_(state_, gate), actions_(radio, state_, gate, prompter) {}
  Panel(const Panel&) = delete;
  Panel& operator=(const Panel&) = delete;

  PanelState& state() { return state_; }
  OperatorActions& actions() { return actions_; }
  StartupBanner& banner() { return banner_; }

 private:
  PanelState state_;
  Presenter presenter_;
  StartupBanner banner_;
  OperatorActions actions_;
};
