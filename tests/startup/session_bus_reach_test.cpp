#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

#include "widgets/SessionBusReach.h"

namespace {

// A folder with what libdbus looks for, found and not found:
//   user/bus      a listening socket (the user bus)
//   file/bus      a plain file where the socket would be
//   launcher/     dbus-launch, a program
//   plain/        dbus-launch, not executable
//   empty/
class BusFolders {
 public:
  BusFolders() {
    for (const char* folder : {"user", "file", "launcher", "plain", "empty"})
      ::mkdir(path(folder).c_str(), 0755);
    makeFile("file/bus", 0644);
    makeFile("launcher/dbus-launch", 0755);
    makeFile("plain/dbus-launch", 0644);
    socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path("user/bus").c_str(), sizeof address.sun_path - 1);
    bound_ = ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~BusFolders() { ::close(socket_); }

  bool ready() const { return dir_.isValid() && bound_; }
  std::string path(const std::string& name) const { return dir_.path().toStdString() + '/' + name; }

 private:
  void makeFile(const std::string& name, mode_t mode) {
    std::ofstream(path(name)) << "#!/bin/sh\n";
    ::chmod(path(name).c_str(), mode);
  }

  QTemporaryDir dir_;
  int socket_ = -1;
  bool bound_ = false;
};

struct Case {
  const char* what;
  // Changes to an environment of DISPLAY=:0 and PATH=empty; null unsets.
  // Folders are named relative to BusFolders.
  std::map<std::string, const char*> changes;
  const char* launcherFolder;
  bool outOfReach;
};

}  // namespace

TEST(SessionBusReach, IsOutOfReachOnlyWhereLibdbusWouldForkInVain) {
  BusFolders folders;
  ASSERT_TRUE(folders.ready());
  const Case cases[] = {
      {"nothing to find", {}, "empty", true},
      {"an address set", {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nowhere"}}, "empty", false},
      {"an address set, empty", {{"DBUS_SESSION_BUS_ADDRESS", ""}}, "empty", false},
      {"the user bus", {{"XDG_RUNTIME_DIR", "user"}}, "empty", false},
      {"a file where the user bus would be", {{"XDG_RUNTIME_DIR", "file"}}, "empty", true},
      {"a runtime folder without a bus", {{"XDG_RUNTIME_DIR", "empty"}}, "empty", true},
      {"no display: libdbus gives up without forking", {{"DISPLAY", nullptr}}, "empty", false},
      {"an empty display", {{"DISPLAY", ""}}, "empty", false},
      {"dbus-launch in libdbus's own folder", {}, "launcher", false},
      {"dbus-launch further along the PATH", {{"PATH", "empty:plain:launcher"}}, "empty", false},
      {"dbus-launch that is not a program", {{"PATH", "plain:empty"}}, "plain", true},
  };
  for (const Case& c : cases) {
    std::map<std::string, const char*> changed{{"DISPLAY", ":0"}, {"PATH", "empty"}};
    for (const auto& [name, value] : c.changes) changed[name] = value;
    std::map<std::string, std::string> environment;
    for (const auto& [name, value] : changed) {
      if (!value) continue;
      std::string resolved = value;
      if (name == "XDG_RUNTIME_DIR" || name == "PATH") {
        resolved.clear();
        std::string_view entries = value;
        for (std::size_t colon; (colon = entries.find(':')) != std::string_view::npos;
             entries.remove_prefix(colon + 1))
          resolved += folders.path(std::string(entries.substr(0, colon))) + ':';
        resolved += folders.path(std::string(entries));
      }
      environment[name] = resolved;
    }
    const EnvironmentLookup lookup = [&environment](const char* name) -> const char* {
      const auto found = environment.find(name);
      return found == environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(sessionBusOutOfReach(lookup, folders.path(c.launcherFolder).c_str()), c.outOfReach)
        << c.what;
  }
}
