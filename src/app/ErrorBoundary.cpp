#include "app/ErrorBoundary.h"

#include "link/PlatformError.h"
#include "link/Prompter.h"

ErrorBoundary::ErrorBoundary(Prompter& prompter, std::function<QString()> caption)
    : prompter_(prompter), caption_(std::move(caption)) {}

void ErrorBoundary::enter(const std::function<void()>& handler) {
  ++depth_;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{depth_};
  try {
    handler();
  } catch (const PlatformError& e) {
    prompter_.error(caption_ ? caption_() : QString(), e.text());
  }
}
