// SPDX-License-Identifier: GPL-3.0-or-later
// A spin that changes the document keeps the value it was given: the panel
// shows the change of the others' commands, not its own, whose value read
// back from the model would be rounded (-3596 tenths of a degree stored as
// a float read back as -3596.0002), and the next step of the spin would
// start from there.

#include "panel_fixture.h"

#include "panel/panel_widgets.h"

#include <ostream>
#include <string>

namespace {

struct OwnValue {
    const char* spin;
    double value;
};

void PrintTo(const OwnValue& v, std::ostream* os) { *os << v.spin << " " << v.value; }

class PanelOwnValue : public ShownPanelTest, public ::testing::WithParamInterface<OwnValue> {};

TEST_P(PanelOwnValue, StaysAsGivenWhileTheModelChanges) {
    const FrameSequence before = document();
    setSpin(GetParam().spin, GetParam().value);
    ASSERT_FALSE(sameStoredValues(document(), before)) << "the spin changed nothing";
    EXPECT_EQ(shown(GetParam().spin), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Spins, PanelOwnValue,
                         ::testing::Values(OwnValue{"spinxy", -3596.0}, OwnValue{"spinyz", -3587.0},
                                           OwnValue{"spinzx", -3578.0}, OwnValue{"spinlength", 127.0}),
                         [](const ::testing::TestParamInfo<OwnValue>& info) {
                             return std::string(info.param.spin);
                         });

}  // namespace
