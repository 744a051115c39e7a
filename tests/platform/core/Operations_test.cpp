#include "platform/core/Operations.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using eng::OpIndex;
using eng::OpInfo;
using eng::OpName;

namespace {

// Names whose keys come near each other: every length the key reads differently (1 to 3, 4 to 7,
// 8 to 16, longer), prefixes of one another, and long names that share their length, start and end
// and differ only in the middle, which the key alone cannot tell apart.
const std::vector<std::string> kNames = {
    "a",
    "ab",
    "abc",
    "abcd",
    "abcdefg",
    "abcdefgh",
    "abcdefgi",
    "bcdefgh",
    "Damage",
    "setFailReason",
    "dorecoil",
    "levelCompleteFuntion",
    "levelCompleteFuntioN",
    "levelFailedFuntion",
    "startSoilderAnimation_middle_one_end",
    "startSoilderAnimation_middle_two_end",
};

struct Ops {
    std::map<std::string, OpInfo> all;
    OpIndex index;
    explicit Ops(size_t n) {
        for (size_t i = 0; i < n; ++i) all[kNames[i]].name = kNames[i];
        index.rebuild(all);
    }
};

// A few operations are scanned, many hashed: both find exactly their own names.
TEST(OpIndex, FindsEachNameItHoldsAndNoOther) {
    for (size_t held : {size_t{3}, size_t{8}, kNames.size()}) {
        const Ops ops(held);
        for (size_t i = 0; i < kNames.size(); ++i) {
            const std::string runtime = kNames[i];  // a name made at run time, not a literal
            const OpInfo* found = ops.index.find(runtime);
            if (i < held) {
                ASSERT_NE(found, nullptr) << kNames[i] << " among " << held;
                EXPECT_EQ(found->name, kNames[i]) << "among " << held;
            } else {
                EXPECT_EQ(found, nullptr) << kNames[i] << " is not among " << held;
            }
        }
        // A name whose key was made at compile time finds the same entry.
        static constexpr OpName kDamage("Damage");
        EXPECT_EQ(ops.index.find(kDamage), held > 8 ? ops.index.find(std::string("Damage")) : nullptr);
        for (const char* unknown : {"", "b", "abce", "abcdefgj", "levelCompleteFuntionX", "Damag"})
            EXPECT_EQ(ops.index.find(unknown), nullptr) << unknown << " among " << held;
    }
}

}  // namespace
