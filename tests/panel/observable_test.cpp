// A piece of panel state tells its listeners of every change, and a listener
// added while they are being told (a window made as it is first shown) hears
// that same change.
#include "panel/Observable.h"

#include <gtest/gtest.h>

#include <QStringList>

TEST(Observable, TellsEveryListenerOfAChangeOnlyOnce) {
  Observable<int> value{1};
  QStringList heard;
  value.onChange([&](const int& v) { heard << QStringLiteral("a%1").arg(v); });
  value.onChange([&](const int& v) { heard << QStringLiteral("b%1").arg(v); });
  value.set(1);
  value.set(2);
  EXPECT_EQ(heard, (QStringList{"a2", "b2"}));
}

TEST(Observable, ListenerAddedWhileListenersAreToldHearsTheSameChange) {
  Observable<bool> shown;
  QStringList heard;
  bool made = false;
  shown.onChange([&](const bool& v) {
    heard << QStringLiteral("maker %1").arg(v);
    if (!v || made) return;
    made = true;
    // Enough listeners to move a vector's storage under the running one.
    for (int i = 0; i < 64; ++i)
      shown.onChange([&heard, i](const bool& w) {
        if (i == 63) heard << QStringLiteral("made %1").arg(w);
      });
  });
  shown.set(true);
  EXPECT_EQ(heard, (QStringList{"maker 1", "made 1"}));
  shown.set(false);
  EXPECT_EQ(heard, (QStringList{"maker 1", "made 1", "maker 0", "made 0"}));
}
