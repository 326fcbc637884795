// SPDX-License-Identifier: GPL-3.0-or-later
#include "recovery/recovery_schedule.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A run of changes is written once, a delay after its first change.
TEST(RecoveryScheduleTest, TheOldestChangeNotWrittenSetsTheTime) {
    RecoverySchedule schedule;
    EXPECT_FALSE(schedule.due(5000));   // nothing changed
    schedule.changed(100);
    schedule.changed(900);              // later changes do not move it
    EXPECT_FALSE(schedule.due(100 + kRecoveryDelayMs - 1));
    EXPECT_EQ(schedule.waitFrom(600), kRecoveryDelayMs - 500);
    EXPECT_TRUE(schedule.due(100 + kRecoveryDelayMs));
    EXPECT_EQ(schedule.waitFrom(100 + kRecoveryDelayMs + 40), 0u);
}

TEST(RecoveryScheduleTest, ChangesDuringAWriteWaitForTheNext) {
    RecoverySchedule schedule;
    schedule.changed(0);
    schedule.writeStarted();
    EXPECT_FALSE(schedule.pending);
    schedule.changed(1500);
    // Not while the first write runs, however long ago the change was.
    EXPECT_FALSE(schedule.due(1500 + 5 * kRecoveryDelayMs));
    schedule.writeEnded();
    EXPECT_TRUE(schedule.due(1500 + kRecoveryDelayMs));
    EXPECT_FALSE(schedule.due(1500 + kRecoveryDelayMs - 1));
}

TEST(RecoveryScheduleTest, NothingIsDueOnceTheDocumentIsSaved) {
    RecoverySchedule schedule;
    schedule.changed(0);
    schedule.settled();
    EXPECT_FALSE(schedule.due(10 * kRecoveryDelayMs));
    schedule.changed(20000);   // a new change starts a new wait
    EXPECT_FALSE(schedule.due(20000 + kRecoveryDelayMs - 1));
    EXPECT_TRUE(schedule.due(20000 + kRecoveryDelayMs));
}

TEST(RecoveryScheduleTest, TheCounterMayWrapInBetween) {
    RecoverySchedule schedule;
    const std::uint32_t before = 0xFFFFFF00u;
    schedule.changed(before);
    EXPECT_FALSE(schedule.due(before + 100));   // wrapped past 0
    EXPECT_EQ(schedule.waitFrom(before + 100), kRecoveryDelayMs - 100);
    EXPECT_TRUE(schedule.due(before + kRecoveryDelayMs));
}

}  // namespace
