// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/frame_sequence.h"

#include "pose/frame_compare.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// A sequence of frames told apart by their poses and intervals.
FrameSequence sequenceOf(const std::vector<std::int32_t>& intervals) {
    // Frame i gets the pose made from i + 1, so frames stay distinguishable even when their
    // intervals are equal: {300, 300} gives poses 1 and 2. An empty list gives a sequence without
    // frames.
    FrameSequence sequence;
    for (std::size_t i = 0; i < intervals.size(); ++i) {
        Frame frame = distinctPose(static_cast<float>(i + 1));
        frame.interval = intervals[i];
        sequence.append(frame);
    }
    // Run after the last append so that it reaches every frame. The tests below that edit the
    // children of a limb, or adjust a limb and look at the one below it, start from the tree built
    // here.
    sequence.rebuildHierarchy(kLimbParents);
    return sequence;
}

TEST(FrameSequence, StartsEmptyWithAZeroBlendFrame) {
    const FrameSequence sequence;
    EXPECT_EQ(sequence.count(), 0);
    EXPECT_TRUE(sameFrame(sequence.blendFrame, Frame{}));
}

// The snapshot of frame 0 is a value, not a reference, so it stays valid when the append moves the
// storage and stays unchanged when the copy is edited.
TEST(FrameSequence, AppendCopyOfLastIsAnIndependentExactCopy) {
    FrameSequence sequence = sequenceOf({300});
    // Puts the orientation through prepareSlerp before the copy is taken, so the comparison also
    // covers what that call leaves in the limb.
    sequence.limbsAt(0)[LEGUPR].orientation.prepareSlerp(Quaternion(0, 1, 0, 0));
    const Frame original = sequence.frameAt(0);
    sequence.appendCopyOfLast();
    ASSERT_EQ(sequence.count(), 2);
    EXPECT_TRUE(sameFrame(sequence.frameAt(1), original));

    // One plain value and two child lists are changed in the copy only. If the two frames shared a
    // list, the push or the clear would show up in frame 0.
    sequence.limbsAt(1)[NECK].angleYZ = 1.5f;
    sequence.limbsAt(1)[TORSO].children.push_back(FEETL);
    sequence.limbsAt(1)[WAIST].children.clear();
    EXPECT_TRUE(sameFrame(sequence.frameAt(0), original));
}

TEST(FrameSequence, AppendCopyOfLastWhenTheStorageIsFull) {
    FrameSequence sequence = sequenceOf({100, 200, 300});
    // Assigning a fresh copy of the list is meant to leave no spare room, and the assertion after
    // it stops the test if there is any. With three frames in room for three, the append must grow
    // the storage while its source lies inside it.
    sequence.assignAll(FrameList(sequence.allFrames()));
    ASSERT_EQ(sequence.allFrames().capacity(), sequence.allFrames().size());
    const Frame last = sequence.frameAt(2);
    sequence.appendCopyOfLast();
    ASSERT_EQ(sequence.count(), 4);
    EXPECT_TRUE(sameFrame(sequence.frameAt(3), last));
    EXPECT_TRUE(sameFrame(sequence.frameAt(2), last));
}

// A frame of the sequence itself appended while the storage is full: the
// storage moves under it (the sanitizers see a read of the old one).
TEST(FrameSequence, AppendOfItsOwnFrameWhenTheStorageIsFull) {
    FrameSequence sequence = sequenceOf({100, 200, 300});
    sequence.assignAll(FrameList(sequence.allFrames()));
    ASSERT_EQ(sequence.allFrames().capacity(), sequence.allFrames().size());
    // Both values are taken before the append: a reference to frame 0 would dangle once the
    // storage moves.
    const Frame first = sequence.frameAt(0);
    const std::int64_t before = sequence.totalDuration();
    sequence.append(sequence.frameAt(0));
    ASSERT_EQ(sequence.count(), 4);
    EXPECT_TRUE(sameFrame(sequence.frameAt(3), first));
    // The last interval does not count, so the total is 100 + 200 = 300 before. The append gives
    // the old last frame a successor, which brings in its 300 and makes 600; the new frame's own
    // 100 is now the one left out.
    EXPECT_EQ(sequence.totalDuration(), before + 300);
}

// With no last frame to copy, the call must neither read one nor do nothing: it adds a default
// frame.
TEST(FrameSequence, AppendCopyOfLastOnAnEmptySequenceAddsAZeroFrame) {
    FrameSequence sequence;
    sequence.appendCopyOfLast();
    ASSERT_EQ(sequence.count(), 1);
    EXPECT_TRUE(sameFrame(sequence.frameAt(0), Frame{}));
}

TEST(FrameSequence, EraseAtKeepsTheOrderOfTheOthers) {
    struct Case {
        std::int32_t erased;
        std::vector<std::int32_t> left;  // intervals of the frames left, in order
    } cases[] = {{0, {20, 30, 40}}, {1, {10, 30, 40}}, {3, {10, 20, 30}}};
    for (const Case& c : cases) {
        FrameSequence sequence = sequenceOf({10, 20, 30, 40});
        const FrameSequence original = sequence;
        sequence.eraseAt(c.erased);
        ASSERT_EQ(sequence.count(), 3) << c.erased;
        for (std::int32_t i = 0; i < 3; ++i) {
            // Frames before the gap keep their index and later ones come from one place further
            // on. With index 1 erased, places 0, 1, 2 hold the old frames 0, 2, 3, hence 10, 30,
            // 40.
            const std::int32_t from = i < c.erased ? i : i + 1;
            EXPECT_EQ(sequence.interval(i), c.left[i]);
            EXPECT_TRUE(sameFrame(sequence.frameAt(i), original.frameAt(from))) << c.erased << " " << i;
        }
    }
}

// A copy of the sequence's own frame too: the insertion moves the source.
TEST(FrameSequence, InsertAtPutsACopyBeforeTheIndex) {
    struct Case {
        std::int32_t at;
        std::int32_t source;
        std::vector<std::int32_t> intervals;
    } cases[] = {{0, 2, {30, 10, 20, 30}}, {1, 0, {10, 10, 20, 30}}, {3, 1, {10, 20, 30, 20}}};
    for (const Case& c : cases) {
        FrameSequence sequence = sequenceOf({10, 20, 30});
        const FrameSequence original = sequence;
        // An index equal to the count is allowed and appends, as the case with 3 shows.
        sequence.insertAt(c.at, sequence.frameAt(c.source));
        ASSERT_EQ(sequence.count(), 4) << c.at;
        for (std::int32_t i = 0; i < 4; ++i) {
            // Places before the insertion keep their frame, the place itself holds the source, and
            // later ones come from one place earlier. Inserting frame 0 at 1 takes the old frames
            // 0, 0, 1, 2, hence 10, 10, 20, 30.
            const std::int32_t from = i < c.at ? i : i == c.at ? c.source : i - 1;
            EXPECT_EQ(sequence.interval(i), c.intervals[i]) << c.at << " " << i;
            EXPECT_TRUE(sameFrame(sequence.frameAt(i), original.frameAt(from))) << c.at << " " << i;
        }
    }
}

// Each frame travels with its transition; what is saved reads back in the
// new order.
TEST(FrameSequence, MoveFrameReordersAndRoundTrips) {
    struct Case {
        std::vector<std::int32_t> intervals;
        std::int32_t from, to;
        std::vector<std::int32_t> order;  // original index of each frame after the move
    } cases[] = {
        {{10, 20, 30, 40}, 0, 3, {1, 2, 3, 0}}, {{10, 20, 30, 40}, 3, 0, {3, 0, 1, 2}},
        {{10, 20, 30, 40}, 1, 2, {0, 2, 1, 3}}, {{10, 20, 30, 40}, 2, 1, {0, 2, 1, 3}},
        {{10, 20, 30, 40}, 0, 1, {1, 0, 2, 3}}, {{10, 20, 30, 40}, 2, 3, {0, 1, 3, 2}},
        {{10}, 0, 0, {0}},
    };
    const TempDir dir("zorvalit-move");
    ASSERT_FALSE(dir.path.empty());
    // All cases save over this one file. The single-frame case comes after the four-frame ones, so
    // anything left of the longer contents would upset the count read back.
    const std::string file = dir.file("moved.sff");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " to " << c.to << " of " << c.intervals.size());
        FrameSequence sequence = sequenceOf(c.intervals);
        // Gives each frame its own frequency and an alternating easing (2 and 0, then 3 and 1, and
        // so on) before the original is copied, so values that stayed at their index while the
        // pose moved would be noticed.
        for (std::int32_t i = 0; i < sequence.count(); ++i) {
            sequence.setFrequency(i, i + 2);
            sequence.setEasing(i, std::uint8_t(i % 2));
        }
        const FrameSequence original = sequence;
        // The second argument is the index the frame has afterwards, not the one it is put in
        // front of: moving 1 to 2 in four frames gives 0, 2, 1, 3.
        sequence.moveFrame(c.from, c.to);
        ASSERT_EQ(sequence.count(), original.count());
        std::int64_t sum = 0;
        for (std::int32_t i = 0; i < sequence.count(); ++i) {
            EXPECT_TRUE(sameFrame(sequence.frameAt(i), original.frameAt(c.order[i]))) << i;
            sum += sequence.interval(i);
        }
        // A move can change which frame is last, and with it which interval is left out. Moving
        // the first of 10, 20, 30, 40 to the end turns the total from 60 into 20 + 30 + 40 = 90.
        // For a single frame the result is 0.
        EXPECT_EQ(sequence.totalDuration(), sum - sequence.interval(sequence.count() - 1));

        ASSERT_EQ(sequence.save(file.c_str()), 0);
        FrameSequence read;
        // On success loadReplacing returns the number of frames it read, whereas save and load
        // return 0.
        ASSERT_EQ(read.loadReplacing(file.c_str()), sequence.count());
        for (std::int32_t i = 0; i < sequence.count(); ++i) {
            const Frame& a = read.frameAt(i);
            const Frame& b = sequence.frameAt(i);
            EXPECT_EQ(a.interval, b.interval) << i;
            EXPECT_EQ(a.frequency, b.frequency) << i;
            EXPECT_EQ(a.easing, b.easing) << i;
            for (int l = 0; l < kLimbCount; ++l) {
                EXPECT_TRUE(sameBits(a.limbs[l].angleXY, b.limbs[l].angleXY) && sameBits(a.limbs[l].length, b.limbs[l].length))
                    << i << " " << l;
            }
        }
    }
}

TEST(FrameSequence, ReplaceWithBlankKeepsTheFramesAroundTheRun) {
    struct Case {
        std::int32_t first, removed, inserted;
    } cases[] = {{1, 1, 1}, {1, 2, 0}, {0, 0, 3}, {2, 1, 4}, {3, 0, 2}, {0, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first << " " << c.removed << " " << c.inserted);
        FrameSequence sequence = sequenceOf({10, 20, 30});
        const FrameSequence original = sequence;
        // The run may be empty on either side: removing 0 only inserts, inserting 0 only deletes,
        // and a first index equal to the count adds at the end.
        sequence.replaceWithBlank(c.first, c.removed, c.inserted);
        ASSERT_EQ(sequence.count(), 3 - c.removed + c.inserted);
        for (std::int32_t i = 0; i < sequence.count(); ++i) {
            if (i < c.first) {
                EXPECT_TRUE(sameFrame(sequence.frameAt(i), original.frameAt(i))) << i;
            } else if (i < c.first + c.inserted) {
                EXPECT_TRUE(sameFrame(sequence.frameAt(i), Frame{})) << i;
            } else {
                // Undoes the shift of the frames behind the run. After removing two at 1 and
                // inserting none, place 1 maps to 1 - 0 + 2 = 3, which is past the end, and indeed
                // only one frame is left; after inserting three at 0, place 3 maps to the old
                // frame 0.
                EXPECT_TRUE(sameFrame(sequence.frameAt(i), original.frameAt(i - c.inserted + c.removed))) << i;
            }
        }
    }
}

TEST(FrameSequence, AssignAtChangesOnlyThatFrame) {
    FrameSequence sequence = sequenceOf({10, 20, 30});
    const FrameSequence original = sequence;
    Frame source = distinctPose(9.0f);
    source.interval = 77;
    source.easing = 5;
    source.limbs[ARMUPL].orientation.prepareSlerp(Quaternion(0, 0, 1, 0));
    const Frame sourceBefore = source;
    sequence.assignAt(1, source);
    EXPECT_TRUE(sameFrame(sequence.frameAt(1), source));
    EXPECT_TRUE(sameFrame(source, sourceBefore));
    EXPECT_TRUE(sameFrame(sequence.frameAt(0), original.frameAt(0)));
    EXPECT_TRUE(sameFrame(sequence.frameAt(2), original.frameAt(2)));
    // The assigned frame must own its child lists: clearing one in the sequence may not reach the
    // source it was assigned from.
    sequence.limbsAt(1)[TORSO].children.clear();
    EXPECT_TRUE(sameFrame(source, sourceBefore));
}

TEST(FrameSequence, ClearEmptiesTheFramesButKeepsTheBlendFrame) {
    FrameSequence sequence = sequenceOf({10, 20, 30});
    // Fills the blend frame with a result of its own, 0.4 of the way through the transition from
    // frame 0, so that a clear which reset it would be caught.
    sequence.prepareBlend(0);
    sequence.blend(0, 0.4f);
    sequence.solveBlendFrame();
    const Frame blendBefore = sequence.blendFrame;
    sequence.clear();
    EXPECT_EQ(sequence.count(), 0);
    EXPECT_TRUE(sameFrame(sequence.blendFrame, blendBefore));
}

TEST(FrameSequence, SettersStoreValuesUnchecked) {
    FrameSequence sequence = sequenceOf({10});
    // The setters neither clamp nor reject, so negative intervals and frequencies get into the
    // document; code that needs a range has to check it itself.
    sequence.setEasing(0, 7);
    sequence.setInterval(0, -250);
    sequence.setFrequency(0, -3);
    EXPECT_EQ(sequence.easing(0), 7);
    EXPECT_EQ(sequence.interval(0), -250);
    EXPECT_EQ(sequence.frequency(0), -3);
    EXPECT_EQ(sequence.frameAt(0).easing, 7);
}

TEST(FrameSequence, TotalDurationSumsAllIntervalsButTheLast) {
    // The limits are held in 64 bits so that the expected totals do not overflow: 3 * kMax is
    // 6442450941. The last interval has no following frame and is left out, so 500, 300, 700 gives
    // 800 and a single frame gives 0.
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        std::vector<std::int32_t> intervals;
        std::int64_t total;
    } cases[] = {
        {{}, 0},
        {{700}, 0},
        {{500, 300, 700}, 800},
        {{0, 0, 900}, 0},
        {{-100, 250, 1}, 150},
        {{std::int32_t(kMax), std::int32_t(kMax), std::int32_t(kMax), 5}, 3 * kMax},
        {{std::int32_t(kMin), std::int32_t(kMin), 0}, 2 * kMin},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sequenceOf(c.intervals).totalDuration(), c.total) << c.intervals.size() << " frames";
    }
}

// The total as it was once summed at each transition.
std::int64_t freshSum(const FrameSequence& sequence) {
    std::int64_t sum = 0;
    // Testing i + 1 against the count skips the last frame and makes an empty or single-frame
    // sequence sum to 0.
    for (std::int32_t i = 0; i + 1 < sequence.count(); ++i) sum += sequence.interval(i);
    return sum;
}

// Each edit in turn on one document whose intervals are near the 32-bit
// limits, so a total kept in 32 bits, or an edit that forgets to update it,
// differs from the fresh sum.
TEST(FrameSequence, TotalDurationFollowsEveryEdit) {
    // Both must stay compile-time constants, because lambdas with an empty capture list use them.
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const TempDir dir("zorvalit-total");
    ASSERT_FALSE(dir.path.empty());
    const std::string file = dir.file("three.sff");
    ASSERT_EQ(sequenceOf({kMax, 11, kMax}).save(file.c_str()), 0);
    const std::string bad = dir.file("bad.sff");
    // The empty sequence is saved only to create the file; cutting it to zero bytes then makes it
    // one that load must refuse with -1.
    ASSERT_EQ(sequenceOf({}).save(bad.c_str()), 0);
    ASSERT_EQ(::truncate(bad.c_str(), 0), 0);

    struct Edit {
        const char* what;
        std::function<void(FrameSequence&)> apply;
    } edits[] = {
        {"append", [](FrameSequence& s) { s.append(sequenceOf({kMax}).frameAt(0)); }},
        {"appendCopyOfLast", [](FrameSequence& s) { s.appendCopyOfLast(); }},
        {"setInterval of the last", [](FrameSequence& s) { s.setInterval(s.count() - 1, 5); }},
        {"setInterval of the first", [](FrameSequence& s) { s.setInterval(0, kMin); }},
        {"assignAt", [](FrameSequence& s) { s.assignAt(1, sequenceOf({kMax - 1}).frameAt(0)); }},
        {"assignAt of the last", [](FrameSequence& s) { s.assignAt(s.count() - 1, sequenceOf({-7}).frameAt(0)); }},
        {"eraseAt the first", [](FrameSequence& s) { s.eraseAt(0); }},
        {"eraseAt the last", [](FrameSequence& s) { s.eraseAt(s.count() - 1); }},
        {"insertAt", [](FrameSequence& s) { s.insertAt(1, sequenceOf({kMax}).frameAt(0)); }},
        {"insertAt the end", [](FrameSequence& s) { s.insertAt(s.count(), sequenceOf({kMin}).frameAt(0)); }},
        {"replaceWithBlank", [](FrameSequence& s) { s.replaceWithBlank(0, 2, 1); }},
        {"replaceWithBlank, then assignAt", [](FrameSequence& s) {
             // Inserts two blank frames behind the first and then gives both the largest interval,
             // so the total has to follow first the insertion and then each assignment.
             s.replaceWithBlank(1, 0, 2);
             s.assignAt(1, sequenceOf({kMax}).frameAt(0));
             s.assignAt(2, sequenceOf({kMax}).frameAt(0));
         }},
        {"load", [&](FrameSequence& s) { ASSERT_EQ(s.load(file.c_str()), 0); }},
        {"refused load", [&](FrameSequence& s) { ASSERT_EQ(s.load(bad.c_str()), -1); }},
        {"copy", [](FrameSequence& s) { s = FrameSequence(s); }},
        {"move-assign", [](FrameSequence& s) {
             // The swap hands the document to the other object and the move brings it back, so the
             // contents end as they began, but the total must have travelled with the frames each
             // time.
             FrameSequence other = sequenceOf({kMax, kMax, 1});
             std::swap(s, other);
             s = std::move(other);
         }},
        {"assignAll", [](FrameSequence& s) { s.assignAll(sequenceOf({kMax, kMax, kMax, 3}).allFrames()); }},
        {"rebuildHierarchy", [](FrameSequence& s) { s.rebuildHierarchy(kLimbParents); }},
        {"eraseAt down to one frame", [](FrameSequence& s) {
             while (s.count() > 1) s.eraseAt(0);
         }},
        {"clear", [](FrameSequence& s) { s.clear(); }},
        {"appendCopyOfLast on an empty one", [](FrameSequence& s) { s.appendCopyOfLast(); }},
        {"load after a clear", [&](FrameSequence& s) {
             s.clear();
             ASSERT_EQ(s.load(file.c_str()), 0);
         }},
    };
    FrameSequence sequence = sequenceOf({kMax, kMax, 300});
    ASSERT_EQ(sequence.totalDuration(), 2 * std::int64_t(kMax));
    // The edits build on each other, so their order matters: index 1 needs a second frame to
    // exist, and the append to an empty sequence relies on the clear just before it.
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        // A failed ASSERT inside an edit returns from that lambda only; the total is still
        // compared and the loop goes on.
        edit.apply(sequence);
        EXPECT_EQ(sequence.totalDuration(), freshSum(sequence)) << sequence.count() << " frames";
    }
}

TEST(FrameSequenceHierarchy, RebuildsEveryFrameAndTheBlendFramesParents) {
    FrameSequence sequence;
    for (int i = 0; i < 3; ++i) sequence.append(distinctPose(float(i)));
    // A value that nothing else here sets. If the rebuild recomputed the blend frame's orientation
    // as it does for the frames, the last check would fail.
    sequence.blendFrame.limbs[ARMUPR].orientation = Quaternion(0.5f, 0.5f, 0.5f, 0.5f);
    sequence.rebuildHierarchy(kLimbParents);
    const FrameSequence once = sequence;
    // A second run must change nothing. Child lists that were added to without being emptied first
    // would double, giving the torso six children instead of three.
    sequence.rebuildHierarchy(kLimbParents);
    for (std::int32_t f = 0; f < 3; ++f) {
        EXPECT_TRUE(sameFrame(sequence.frameAt(f), once.frameAt(f)));
        const Frame& frame = sequence.frameAt(f);
        for (int i = 0; i < kLimbCount; ++i) EXPECT_EQ(frame.limbs[i].parent, kLimbParents[i]);
        EXPECT_EQ(frame.limbs[ORIGIN].children.size(), 3);
        EXPECT_EQ(frame.limbs[TORSO].children.size(), 3);
        EXPECT_TRUE(frame.limbs[FEETL].children.empty());
    }
    for (int i = 0; i < kLimbCount; ++i) EXPECT_EQ(sequence.blendFrame.limbs[i].parent, kLimbParents[i]);
    EXPECT_TRUE(sameQuaternion(sequence.blendFrame.limbs[ARMUPR].orientation, Quaternion(0.5f, 0.5f, 0.5f, 0.5f)));
}

// Long enough to be shared out among threads; runs of equal poses cross the
// places where one thread's frames end and the next one's begin.
TEST(FrameSequenceHierarchy, ALongDocumentGetsEveryOrientationAsFromAnglesGivesIt) {
    // Neither even nor a multiple of three, so the frames do not divide equally among two, three
    // or four threads.
    constexpr std::int32_t kFrames = 20011;
    FrameSequence made;
    // Integer division gives three frames in a row the same pose: 0, 1, 2 use 0 and 3, 4, 5 use
    // 0.01. The last frame, 20010, stands alone in its run.
    for (std::int32_t k = 0; k < kFrames; ++k) made.append(distinctPose(float(k / 3) * 0.01f));
    TempDir dir("zorvalit-hierarchy");
    const std::string file = dir.file("long.sff");
    ASSERT_EQ(made.save(file.c_str()), 0);

    const struct Way {
        const char* what;
        std::function<void(FrameSequence&)> build;
    } ways[] = {
        {"rebuildHierarchy", [](FrameSequence& s) { s.rebuildHierarchy(kLimbParents); }},
        {"loadReplacing", [&](FrameSequence& s) { ASSERT_EQ(s.loadReplacing(file.c_str()), kFrames); }},
        {"load, then rebuildHierarchy", [&](FrameSequence& s) {
             // Here the hierarchy is built by a separate call after the load, while loadReplacing
             // has to pass the same checks without one.
             s.clear();
             ASSERT_EQ(s.load(file.c_str()), 0);
             s.rebuildHierarchy(kLimbParents);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        FrameSequence sequence = made;
        way.build(sequence);
        ASSERT_EQ(sequence.count(), kFrames);
        for (std::int32_t f = 0; f < kFrames; ++f) {
            const Frame& frame = sequence.frameAt(f);
            for (int j = 0; j < kLimbCount; ++j) {
                const Limb& limb = frame.limbs[j];
                // Computed afresh from the limb's own angles for every limb, so a result carried
                // over from a neighbouring frame with another pose does not match.
                Quaternion expected;
                expected.fromAngles(limb.angleXY, limb.angleYZ, limb.angleZX);
                // An assertion rather than an expectation: the first mismatch ends the test
                // instead of printing one message for each limb of thousands of frames.
                ASSERT_TRUE(sameQuaternion(limb.orientation, expected)) << "frame " << f << ", limb " << j;
                ASSERT_EQ(limb.parent, kLimbParents[j]);
            }
            ASSERT_EQ(frame.limbs[TORSO].children.size(), 3) << "frame " << f;
        }
    }
}

TEST(FrameSequenceHierarchy, OnAnEmptySequenceSetsOnlyTheBlendFramesParents) {
    FrameSequence sequence;
    sequence.rebuildHierarchy(kLimbParents);
    EXPECT_EQ(sequence.count(), 0);
    // A default frame with only the parents filled in: the blend frame's child lists are expected
    // to stay empty, unlike those of the frames.
    Frame expected;
    for (int i = 0; i < kLimbCount; ++i) expected.limbs[i].parent = kLimbParents[i];
    EXPECT_TRUE(sameFrame(sequence.blendFrame, expected));
}

TEST(FrameSequenceKinematics, SolveAndAdjustWorkOnTheFrameAtTheIndex) {
    FrameSequence sequence = sequenceOf({10, 20});
    const FrameSequence original = sequence;
    sequence.adjustLimb(1, ARMUPR, 0.5f, 0.0f, 0.0f, 0.0f, 1);
    EXPECT_TRUE(sameFrame(sequence.frameAt(0), original.frameAt(0)));
    // Turning the upper arm by 0.5 must carry over to the lower arm, which relies on the tree
    // built by sequenceOf. The comparison is exact because both sides come from the same single
    // addition.
    EXPECT_EQ(sequence.limbsAt(1)[ARMDOWNR].angleXY, original.frameAt(1).limbs[ARMDOWNR].angleXY + 0.5f);

    sequence.solveFrame(1);
    // Checked again because solving is a separate write from the adjustment above and could touch
    // the wrong frame by itself.
    EXPECT_TRUE(sameFrame(sequence.frameAt(0), original.frameAt(0)));
    EXPECT_NE(sequence.limbsAt(1)[FEETL].position.x, 0.0f);
}

}  // namespace
