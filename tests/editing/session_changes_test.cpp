// SPDX-License-Identifier: GPL-3.0-or-later
// How the views hear of changes: each registered listener, in order, once
// per command, with what it changed; nothing for a command that changes
// nothing.

#include "session_fixture.h"

#include "editing/command_status.h"
#include "editing/editing_session.h"
#include "editing/frame_commands.h"
#include "editing/limb_commands.h"
#include "editing/session_changes.h"

#include <functional>
#include <ostream>
#include <string>

namespace {

// Checks what registered listeners are told when commands run on the shared session. A table of
// commands that leave the document alone is compared with the notes the fixture's own listener
// gathered, each note being a set of change bits. Further tests register listeners of their own to
// check order, duplicates, removal and the limit of the list. The last ones nest batches, which
// hold the bits back until the outermost ends, and set the document's name. Listeners stay
// registered in the session code, so a test must remove those it adds.
struct Move {
    const char* name;
    std::function<int()> command;
    std::vector<unsigned> notes;   // one entry per call of the listener
};

void PrintTo(const Move& c, std::ostream* os) { *os << c.name; }

// The cases rest on the fixture's start, frame 2 and LEGUPR current: goToFrame(2) and
// chooseLimb(LEGUPR) therefore change nothing. An empty list means that the listener was not
// called at all, not that it was called with 0.
const Move kMoves[] = {
    {"OtherFrame", [] { return goToFrame(4); }, {kCurrentFrameChanged}},
    {"SameFrame", [] { return goToFrame(2); }, {}},
    {"OtherLimb", [] { return chooseLimb(NECK); }, {kSelectedLimbChanged}},
    {"SameLimb", [] { return chooseLimb(LEGUPR); }, {}},
    {"Copy", [] { return copyFrame(); }, {}},
    {"MoveToItself", [] { return moveFrameTo(3, 3); }, {}},
    {"DragThatDoesNotMove", [] { return dragTurnLimb(LEGUPR, 0.0f, 0.0f); }, {}},
    {"StretchByNothing", [] { return dragStretchLimb(LEGUPR, 0.0f); }, {}},
};

class Notes : public SessionTest, public ::testing::WithParamInterface<Move> {};

TEST_P(Notes, TellWhatChangedAndNothingElse) {
    const FrameSequence before = document();
    // The commands that change nothing still answer kCommandDone; having no effect is not a
    // refusal.
    EXPECT_EQ(GetParam().command(), kCommandDone);
    EXPECT_EQ(takeNotes(), GetParam().notes);
    EXPECT_TRUE(sameStoredValues(document(), before));
    // Going to another frame or limb notifies the views but does not mark the document as changed.
    EXPECT_FALSE(documentChanged());
}

INSTANTIATE_TEST_SUITE_P(Commands, Notes, ::testing::ValuesIn(kMoves),
                         [](const ::testing::TestParamInfo<Move>& info) { return std::string(info.param.name); });

struct WrappedFrame {
    std::int32_t chosen;
    std::int32_t current;
};

void PrintTo(const WrappedFrame& w, std::ostream* os) { *os << w.chosen << " gives " << w.current; }

class FrameNumber : public SessionTest, public ::testing::WithParamInterface<WrappedFrame> {};

// Of five frames: past the last gives frame 0, below frame 0 the last.
TEST_P(FrameNumber, WrapsAtBothEnds) {
    EXPECT_EQ(goToWrappedFrame(GetParam().chosen), kCommandDone);
    EXPECT_EQ(state.currentFrame, GetParam().current);
}

// A number outside goes to the opposite end and is not taken modulo five: 7 gives 0 and not 2, and
// -3 gives 4 and not 2.
INSTANTIATE_TEST_SUITE_P(FiveFrames, FrameNumber,
                         ::testing::Values(WrappedFrame{5, 0}, WrappedFrame{-1, 4}, WrappedFrame{7, 0},
                                           WrappedFrame{-3, 4}, WrappedFrame{3, 3}, WrappedFrame{0, 0}));

// Listeners are plain functions without a context argument, so both write to this one string,
// which also records the order of their calls.
std::string calls;
void first(unsigned changes) { calls += "first:" + std::to_string(changes) + " "; }
void second(unsigned changes) { calls += "second:" + std::to_string(changes) + " "; }

class Listeners : public SessionTest {
protected:
    // Runs after a failed assertion too, so neither function stays listed for the next test. It
    // may remove a listener that was never added or is already gone.
    void TearDown() override {
        removeSessionListener(first);
        removeSessionListener(second);
        calls.clear();
        SessionTest::TearDown();
    }
};

TEST_F(Listeners, AreCalledInTheOrderAddedAndEachOnce) {
    ASSERT_EQ(addSessionListener(first), 0);
    ASSERT_EQ(addSessionListener(second), 0);
    // The repeated add answers 0 but gives no second entry: the expected string holds first once,
    // still ahead of second.
    ASSERT_EQ(addSessionListener(first), 0) << "a second add is no error";
    ASSERT_EQ(chooseLimb(NECK), kCommandDone);
    const std::string selected = std::to_string(unsigned(kSelectedLimbChanged));
    EXPECT_EQ(calls, "first:" + selected + " second:" + selected + " ");
}

TEST_F(Listeners, ARemovedOneHearsNoMore) {
    ASSERT_EQ(addSessionListener(first), 0);
    ASSERT_EQ(addSessionListener(second), 0);
    removeSessionListener(first);
    ASSERT_EQ(goToFrame(0), kCommandDone);
    EXPECT_EQ(calls, "second:" + std::to_string(unsigned(kCurrentFrameChanged)) + " ");
}

TEST_F(Listeners, AFullListRefusesAnother) {
    // The fixture's own listener is on the list already.
    std::vector<SessionListener> added;
    // Sixteen separate functions, since adding one function twice would not take another place.
    // With the fixture's listener that makes seventeen, and exactly one refusal means the list
    // holds sixteen.
    static SessionListener const kMany[] = {
        [](unsigned) {}, [](unsigned) {}, [](unsigned) {}, [](unsigned) {}, [](unsigned) {}, [](unsigned) {},
        [](unsigned) {}, [](unsigned) {}, [](unsigned) {}, [](unsigned) {}, [](unsigned) {}, [](unsigned) {},
        [](unsigned) {}, [](unsigned) {}, [](unsigned) {}, [](unsigned) {},
    };
    int refused = 0;
    for (SessionListener listener : kMany) {
        if (addSessionListener(listener) == 0) {
            added.push_back(listener);
        } else {
            ++refused;
        }
    }
    // Comes before the null check below: with places free again, the -1 there is due to the null
    // pointer and not to a full list.
    for (SessionListener listener : added) removeSessionListener(listener);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(addSessionListener(nullptr), -1);
}

// A command made of several changes tells them as one.
TEST_F(SessionTest, ABatchSendsWhatItGatheredOnceAtItsEnd) {
    {
        SessionChangeBatch outer;
        ASSERT_EQ(goToFrame(4), kCommandDone);
        {
            SessionChangeBatch inner;
            ASSERT_EQ(chooseLimb(NECK), kCommandDone);
        }
        // The inner batch has ended by now, but its end only leaves the bits with the outer one.
        EXPECT_TRUE(takeNotes().empty()) << "sent before the outermost batch ended";
        // The current frame is 4 by now, with interval 500, so 640 is a real change and adds the
        // frames and history bits.
        ASSERT_EQ(setFrameInterval(640), kCommandDone);
    }
    // Three commands give one note, their bits joined by OR.
    EXPECT_EQ(takeNotes(), std::vector<unsigned>{kCurrentFrameChanged | kSelectedLimbChanged | kFramesChanged |
                                                 kHistoryChanged});
}

TEST_F(SessionTest, ANameSetAgainIsNoChange) {
    // The fixture already started the document under this name.
    setDocumentName("walk.sff");
    EXPECT_TRUE(takeNotes().empty());
    setDocumentName("run.sff");
    EXPECT_EQ(takeNotes(), std::vector<unsigned>{kNameChanged});
}

}  // namespace
