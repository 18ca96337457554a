#pragma once
// A window that is made the first time the panel shows it, not at start: most
// sessions never open the about or the memory window, and building them (the
// about window's pictures, the memory window's grid) would only delay the main
// window and keep memory for nothing. Once made, the window stays until this
// is gone and follows the panel itself: it hears the very change that made it
// (Observable tells listeners added meanwhile too).
#include <functional>
#include <memory>

#include "panel/Observable.h"

template <class Window>
class WindowOnDemand {
 public:
  // make builds the window following `shown`; it is called once at most.
  WindowOnDemand(Observable<bool>& shown, std::function<std::unique_ptr<Window>()> make)
      : made_(std::make_shared<Made>(Made{std::move(make), nullptr})) {
    // The panel keeps its listeners for the whole run: once this is gone,
    // the listener finds nothing and does nothing.
    shown.onChange([made = std::weak_ptr<Made>(made_)](const bool& visible) {
      const std::shared_ptr<Made> m = made.lock();
      if (m && visible && !m->window) m->window = m->make();
    });
  }
  WindowOnDemand(const WindowOnDemand&) = delete;
  WindowOnDemand& operator=(const WindowOnDemand&) = delete;

  // The window once made; null until the panel first shows it.
  Window* window() const { return made_->window.get(); }

 private:
  struct Made {
    std::function<std::unique_ptr<Window>()> make;
    std::unique_ptr<Window> window;
  };
  std::shared_ptr<Made> made_;
};
