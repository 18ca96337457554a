// The activity picture's memory: per-channel figures and the timeline's
// records, bounded for a scanner left running for days.
#include <gtest/gtest.h>

#include "panel/ActivityHistory.h"

namespace {

const QDateTime kStart =
    QDateTime::fromString(QStringLiteral("2026-12-17T21:00:00+01:00"), Qt::ISODate);

TEST(ActivityHistoryTest, TheTimelineKeepsABoundedNumberOfRecordsWhileTheBarsCountThemAll) {
  ActivityHistory history;
  const int total = int(ActivityHistory::MaxRecords) + 1;
  for (int i = 0; i < total; ++i)
    history.add(ActivityRecord{
        kStart.addSecs(i), 433000000u + 25000u * (i % 4), 1000, TunedSource::Vfo, {}});
  EXPECT_EQ(history.records().size(),
            ActivityHistory::MaxRecords - ActivityHistory::MaxRecords / 4 + 1);
  // The newest is still there, the oldest went.
  EXPECT_EQ(history.records().back().start, kStart.addSecs(total - 1));
  EXPECT_EQ(history.records().front().start, kStart.addSecs(ActivityHistory::MaxRecords / 4));
  ASSERT_EQ(history.channels().size(), 4u);
  int hits = 0;
  for (const HeardChannel& c : history.channels()) hits += c.hits;
  EXPECT_EQ(hits, total);
}

TEST(ActivityHistoryTest, BarsAndRowsComeByFrequencyWithTheirFigures) {
  ActivityHistory history;
  history.add(ActivityRecord{kStart, 433500000u, 90500, TunedSource::Memory, "Hill"});
  history.add(ActivityRecord{kStart.addSecs(-7200), 145500000u, 4000, TunedSource::Vfo, {}});
  history.add(ActivityRecord{kStart.addSecs(60), 433500000u, 2000, TunedSource::Memory, ""});
  const auto bars = activityBars(history, false, kStart.addSecs(120));
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0].label, "145.5000");
  EXPECT_EQ(bars[1].value, 92.5);
  EXPECT_EQ(bars[1].details, QString::fromUtf8("433.5000 MHz \u2014 Hill\n2 signals, "
                                               "1 min 32 s on air\nlast heard 21:01:00"));
  // The last hour: the VHF signal two hours ago is not on it.
  const auto rows = activityRows(history, kStart.addSecs(-3600), kStart.addSecs(120));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0].periods.empty());
  EXPECT_EQ(rows[1].periods.size(), 2u);
}

}  // namespace
