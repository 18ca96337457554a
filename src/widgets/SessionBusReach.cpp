#include "widgets/SessionBusReach.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// libdbus takes the user bus only when it is a socket of this user's.
bool isUserBusSocket(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) &&
         status.st_uid == ::getuid();
}

bool isProgram(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

// Whether program is in one of the folders, searched as execvp searches:
// an empty entry means the current folder.
bool inFolders(std::string_view folders, const std::string& program) {
  for (;;) {
    const std::size_t colon = folders.find(':');
    const std::string folder(folders.substr(0, colon));
    if (isProgram((folder.empty() ? std::string(".") : folder) + '/' + program)) return true;
    if (colon == std::string_view::npos) return false;
    folders.remove_prefix(colon + 1);
  }
}

}  // namespace

bool sessionBusOutOfReach(const EnvironmentLookup& environment, const char* launcherFolder) {
  if (environment("DBUS_SESSION_BUS_ADDRESS")) return false;
  const char* runtimeFolder = environment("XDG_RUNTIME_DIR");
  if (runtimeFolder && isUserBusSocket(std::string(runtimeFolder) + "/bus")) return false;
  // Without an X display libdbus gives up before forking.
  const char* display = environment("DISPLAY");
  if (!display || !*display) return false;
  // libdbus runs dbus-launch from its own folder, else from the PATH
  // (glibc's default where the PATH is not set).
  const char* searchPath = environment("PATH");
  return !inFolders(std::string(launcherFolder) + ':' + (searchPath ? searchPath : "/bin:/usr/bin"),
                    "dbus-launch");
}

void disableUnreachableSessionBus() {
  if (sessionBusOutOfReach([](const char* name) { return std::getenv(name); }))
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}
