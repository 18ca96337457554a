#pragma once
// What the fuzz targets share: the Qt application object some of them need,
// a scratch directory on a memory file system, the program's station on a
// fake port, and a check that stops the run on a broken promise.
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "app/Station.h"
#include "support/FakeComPort.h"
#include "support/RecordingPrompter.h"

namespace fuzz {

// A broken promise of the code under test: reported like a crash, so that
// the fuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                            \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

inline void ensureApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  new QCoreApplication(argc, argv);  // lives as long as the process
}

// A directory for files made from the inputs: in memory when the machine has
// /dev/shm, so that the table's syncs cost nothing.
inline const QString& scratchDirectory() {
  static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                               ? QStringLiteral("/dev/shm/ribscan-fuzz-XXXXXX")
                               : QDir::tempPath() + QStringLiteral("/ribscan-fuzz-XXXXXX"));
  if (!dir.isValid()) {
    std::fprintf(stderr, "no scratch directory\n");
    std::abort();
  }
  static const QString path = dir.path();
  return path;
}

// The station on a recording fake port, its pauses left out, the port open
// in the UHF band.
struct ConnectedStation {
  FakeComPort port;
  RecordingPrompter prompter;
  Station station{port, prompter, [](int) {}};

  ConnectedStation() {
    station.panel().actions().chooseBand(true);
    station.setPortNames({QStringLiteral("COM1")});
    station.panel().actions().choosePort(QStringLiteral("COM1"), 0);
  }
};

}  // namespace fuzz
