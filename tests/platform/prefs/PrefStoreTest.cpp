/*
 * Checks a typed key-value store that answers reads from memory and can be backed by an SQLite
 * file. A set or delete changes memory at once and marks the key pending; commit, flush or
 * destruction then carries the pending keys to the file. The plain tests use a store in memory,
 * while the TempDirTest ones write a file and open a second store on it to see what arrived.
 * Tables of PrefValue are built by the small helpers, written with put and compared with
 * sameValue. In the lock tests a raw SQLite connection plays the other program.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "platform/prefs/PrefStore.h"
#include "support/AllocationCounter.h"

namespace {

using eng::PrefStore;
using eng::PrefType;
using eng::PrefValue;
using prefs_test::TempDirTest;

// Float values compared by bit pattern, so -0.0 and NaN count.
bool sameValue(const PrefValue& a, const PrefValue& b) {
    // All fields are compared, also those the type does not use, so a store must hand these back
    // as 0, 0.f and an empty string, just as the helpers below fill them. The bits are needed
    // because == calls 0.f and -0.f equal and a NaN unequal to itself.
    return a.type == b.type && a.i == b.i && std::bit_cast<uint32_t>(a.f) == std::bit_cast<uint32_t>(b.f) &&
           a.s == b.s;
}

PrefValue intValue(int32_t v) {
    return {PrefType::Int, v, 0.f, {}};
}
PrefValue floatValue(float v) {
    return {PrefType::Float, 0, v, {}};
}
PrefValue stringValue(std::string v) {
    return {PrefType::String, 0, 0.f, std::move(v)};
}

void put(PrefStore& s, const std::string& key, const PrefValue& v) {
    switch (v.type) {
        case PrefType::Int:
            s.setInt(key, v.i);
            break;
        case PrefType::Float:
            s.setFloat(key, v.f);
            break;
        case PrefType::String:
            s.setString(key, v.s);
            break;
        // Nothing is written, so a case holding an empty PrefValue leaves its key missing.
        case PrefType::None:
            break;
    }
}

// What each typed read returns for a key holding a value of each type (defaults 7, 7.5, "def").
TEST(PrefStoreTypes, ReadsReturnDefaultUnlessTheStoredTypeMatches) {
    struct Case {
        const char* name;
        PrefValue stored;
        int32_t wantInt;
        float wantFloat;
        std::string wantString;
    };
    // No read converts: 3.f is not returned as an int, nor "12" as a number. A stored 0 or empty
    // string is a value and wins over the default, which tells it apart from a missing key.
    const std::vector<Case> cases = {
        {"missing", PrefValue{}, 7, 7.5f, "def"},
        {"int", intValue(42), 42, 7.5f, "def"},
        {"int zero", intValue(0), 0, 7.5f, "def"},
        {"float", floatValue(0.25f), 7, 0.25f, "def"},
        {"float holding an integral value", floatValue(3.f), 7, 3.f, "def"},
        {"string", stringValue("abc"), 7, 7.5f, "abc"},
        {"empty string", stringValue(""), 7, 7.5f, ""},
        {"string that looks like a number", stringValue("12"), 7, 7.5f, "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = PrefStore::inMemory();
        put(*s, "key", c.stored);
        EXPECT_EQ(s->getInt("key", 7), c.wantInt);
        EXPECT_EQ(s->getFloat("key", 7.5f), c.wantFloat);
        EXPECT_EQ(s->getString("key", "def"), c.wantString);
        EXPECT_EQ(s->getStringView("key", "def"), c.wantString);
        EXPECT_EQ(s->hasKey("key"), c.stored.type != PrefType::None);
        // For the missing key this expects a default PrefValue with type None, so get() reports
        // absence through the type.
        EXPECT_TRUE(sameValue(s->get("key"), c.stored));
    }
}

TEST(PrefStoreTypes, DefaultsOfTheReadsWithoutExplicitDefault) {
    auto s = PrefStore::inMemory();
    EXPECT_EQ(s->getInt("x"), 0);
    EXPECT_EQ(s->getFloat("x"), 0.f);
    EXPECT_EQ(s->getString("x"), "");
    EXPECT_EQ(s->get("x").type, PrefType::None);
}

TEST(PrefStoreTypes, OverwritingWithAnotherTypeReplacesTheType) {
    auto s = PrefStore::inMemory();
    s->setInt("k", 5);
    s->setString("k", "five");
    // The default -1 shows that the int is gone and not merely hidden behind the string.
    EXPECT_EQ(s->getInt("k", -1), -1);
    EXPECT_EQ(s->getString("k"), "five");
    s->setFloat("k", 5.5f);
    EXPECT_EQ(s->getString("k", "none"), "none");
    EXPECT_EQ(s->getFloat("k"), 5.5f);
    s->setInt("k", 6);
    EXPECT_EQ(s->getFloat("k", -1.f), -1.f);
    EXPECT_EQ(s->getInt("k"), 6);
    // One entry after four writes of three types: a key has a single slot, not one for each type.
    EXPECT_EQ(s->entries().size(), 1u);
}

TEST(PrefStoreKeys, EmptyKeyIsAlwaysMissing) {
    auto s = PrefStore::inMemory();
    std::vector<std::string> seen;
    // The observer counts attempts, while the store itself drops writes to the empty key, so the
    // two results below differ on purpose.
    s->setWriteObserver([&](std::string_view k, const PrefValue&) { seen.emplace_back(k); });
    s->setInt("", 5);
    s->setString("", "x");
    EXPECT_FALSE(s->hasKey(""));
    EXPECT_EQ(s->getInt("", 9), 9);
    EXPECT_EQ(s->getString("", "d"), "d");
    EXPECT_TRUE(s->entries().empty());
    EXPECT_EQ(s->pendingWrites(), 0u);
    EXPECT_EQ(seen.size(), 2u);  // still traced: the game did try to write
}

TEST(PrefStoreKeys, KeysAreExactAndCaseSensitive) {
    auto s = PrefStore::inMemory();
    s->setInt("TotalCash", 1);
    EXPECT_FALSE(s->hasKey("totalcash"));
    EXPECT_FALSE(s->hasKey("TotalCash "));
    EXPECT_FALSE(s->hasKey("TotalCas"));
    // The view covers "TotalCash" but the next character in memory is "!", not a terminator. The
    // lookup has to go by the view's length.
    EXPECT_TRUE(s->hasKey(std::string_view("TotalCash!").substr(0, 9)));
}

TEST(PrefStoreKeys, EntriesAreSortedByKeyAndDeleteRemoves) {
    auto s = PrefStore::inMemory();
    s->setInt("b", 2);
    s->setString("a", "1");
    s->setFloat("c", 3.f);
    // Keys sort by character code, so the capital "B" comes before "a" and does not clash with
    // "b".
    s->setInt("B", 0);
    auto e = s->entries();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].first, "B");
    EXPECT_EQ(e[1].first, "a");
    EXPECT_EQ(e[2].first, "b");
    EXPECT_EQ(e[3].first, "c");
    EXPECT_TRUE(s->deleteKey("b"));
    // The result says whether something was removed, so a second delete of the same key gives
    // false.
    EXPECT_FALSE(s->deleteKey("b"));
    EXPECT_FALSE(s->hasKey("b"));
    EXPECT_EQ(s->getInt("b", -1), -1);
    EXPECT_EQ(s->entries().size(), 3u);
}

TEST(PrefStoreObserver, SeesEverySetWithTheAppliedValueButNoDelete) {
    auto s = PrefStore::inMemory();
    std::vector<std::pair<std::string, PrefValue>> seen;
    s->setWriteObserver([&](std::string_view k, const PrefValue& v) {
        // The new value is already readable when the observer runs.
        EXPECT_TRUE(sameValue(s->get(k), v));
        seen.emplace_back(std::string(k), v);
    });
    s->setInt("a", 1);
    s->setInt("a", 1);  // unchanged, still a write the game made
    s->setFloat("f", 0.5f);
    s->setString("s", "x");
    s->deleteKey("a");
    // Four sets and one delete were made: the repeated value counts, the delete does not.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].first, "a");
    EXPECT_TRUE(sameValue(seen[1].second, intValue(1)));
    EXPECT_TRUE(sameValue(seen[2].second, floatValue(0.5f)));
    EXPECT_TRUE(sameValue(seen[3].second, stringValue("x")));
}

TEST(PrefStorePending, CountsChangedKeysUntilCommit) {
    auto s = PrefStore::inMemory();
    EXPECT_FALSE(s->durable());
    EXPECT_TRUE(s->path().empty());
    EXPECT_TRUE(s->openMessage().empty());
    s->setInt("a", 1);
    s->setInt("a", 2);
    s->setInt("b", 1);
    // Keys are counted, not calls: three sets touched two keys, and only the last value of "a" has
    // to be written.
    EXPECT_EQ(s->pendingWrites(), 2u);
    s->commit();
    // A store in memory has no file, yet a commit clears its pending keys in the same way.
    EXPECT_EQ(s->pendingWrites(), 0u);
    s->setInt("a", 2);  // the value it already holds
    s->setFloat("f", 0.f);
    s->commit();
    // The two zeros compare equal with ==, so a store that looked for changes that way would lose
    // the sign.
    s->setFloat("f", -0.f);  // a different bit pattern is a change
    EXPECT_EQ(s->pendingWrites(), 1u);
    s->commit();
    s->deleteKey("a");
    // A delete is a change that has to reach the file, so it is pending like a set.
    EXPECT_EQ(s->pendingWrites(), 1u);
    EXPECT_EQ(s->getInt("a", 3), 3);
}

TEST(PrefStoreReads, DoNotAllocate) {
    auto s = PrefStore::inMemory();
    s->setInt("UnlockLevelMode1", 12);  // longer than the small-string buffer
    s->setFloat("VolumePercentage", 30.f);
    s->setString("UnlockCurrentLevelString", "Mode1CurrentLevel");
    s->setInt("Mode1CurrentLevel", 4);
    if (!testsupport::countingAllocations()) GTEST_SKIP() << "allocations are not counted in this build";
    long before = testsupport::allocationCount();
    int32_t sum = 0;
    // The loop holds only reads and adds up their results. The checks wait until after it, so that
    // nothing else runs between the two counts.
    for (int n = 0; n < 100; ++n) {
        sum += s->getInt("UnlockLevelMode1");
        sum += s->getInt("CompletedMode1level29", 1);
        sum += static_cast<int32_t>(s->getFloat("VolumePercentage"));
        sum += s->getInt("UnlockCurrentLevelString");  // type mismatch
        sum += s->hasKey("TotalCash") ? 1 : 0;
        // The stored string "Mode1CurrentLevel" is itself a key holding 4, and the view of one
        // value is used directly to look up the next.
        sum += s->getInt(s->getStringView("UnlockCurrentLevelString"));  // a key named by a key
    }
    EXPECT_EQ(testsupport::allocationCount() - before, 0);
    // Each round adds 12, the default 1 of a missing key, 30 and 4. The type mismatch and the
    // absent "TotalCash" add 0, so the total is 4700.
    EXPECT_EQ(sum, 100 * (12 + 1 + 30 + 4));
}

// Values written, committed and read back from the file exactly, including characters that would
// break pasted SQL.
TEST_F(TempDirTest, ValuesRoundTripThroughTheFile) {
    // The first strings are the keys themselves, so they must differ, or the count of entries
    // below would not match. SQLite turns a NaN bound as a real into NULL, so that case passes
    // only if the store keeps the bits some other way. The UTF-8 literal is split because a hex
    // escape takes in every hex digit after it, and "e" is one.
    const std::vector<std::pair<std::string, PrefValue>> cases = {
        {"int zero", intValue(0)},
        {"int min", intValue(std::numeric_limits<int32_t>::min())},
        {"int max", intValue(std::numeric_limits<int32_t>::max())},
        {"int -1", intValue(-1)},
        {"float 0.1", floatValue(0.1f)},
        {"float -0", floatValue(-0.f)},
        {"float integral", floatValue(1.f)},
        {"float max", floatValue(std::numeric_limits<float>::max())},
        {"float lowest", floatValue(std::numeric_limits<float>::lowest())},
        {"float denormal", floatValue(std::numeric_limits<float>::denorm_min())},
        {"float inf", floatValue(std::numeric_limits<float>::infinity())},
        {"float -inf", floatValue(-std::numeric_limits<float>::infinity())},
        {"float nan", floatValue(std::bit_cast<float>(0x7fc01234u))},
        {"string empty", stringValue("")},
        {"string quotes", stringValue("it's \"quoted\" `x`")},
        {"string sql", stringValue("'); DROP TABLE prefs; --")},
        {"string utf8", stringValue("Gr\xC3\xB6\xC3\x9F"
                                    "e \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\xAF")},
        {"string bad utf8", stringValue("\xFF\xFE\x80 \xC3")},
        {"string long", stringValue(std::string(200000, 'x') + "end")},
        {"key with 'quote' and ; --", intValue(1)},
        {"\xE6\x97\xA5\xE6\x9C\xAC key", stringValue("v")},
    };
    const auto file = dir_ / "prefs.db";
    {
        auto s = PrefStore::open(file);
        ASSERT_TRUE(s->durable()) << s->openMessage();
        for (const auto& [k, v] : cases) put(*s, k, v);
        // The destructor would commit as well, but an explicit commit lets the test read
        // lastError() while the store still exists.
        s->commit();
        EXPECT_TRUE(s->lastError().empty()) << s->lastError();
    }
    // The first store was closed with its block, so everything read here came from the file.
    auto s = PrefStore::open(file);
    EXPECT_TRUE(s->openMessage().empty()) << s->openMessage();
    EXPECT_EQ(s->entries().size(), cases.size());
    for (const auto& [k, v] : cases) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(sameValue(s->get(k), v));
    }
}

TEST_F(TempDirTest, ChangesOfTypeAndDeletionsReachTheFile) {
    const auto file = dir_ / "prefs.db";
    {
        auto s = PrefStore::open(file);
        s->setInt("x", 5);
        s->setInt("gone", 1);
        s->setInt("back", 1);
        s->commit();
        s->setString("x", "five");
        s->deleteKey("gone");
        s->deleteKey("back");
        // Both changes fall into one commit and the later one must win: if the delete were applied
        // after the set, the key would be missing on reopening.
        s->setFloat("back", 2.f);  // deleted and written again in one frame
        s->commit();
    }
    auto s = PrefStore::open(file);
    EXPECT_EQ(s->getInt("x", -1), -1);
    EXPECT_EQ(s->getString("x"), "five");
    EXPECT_FALSE(s->hasKey("gone"));
    EXPECT_EQ(s->getFloat("back"), 2.f);
    EXPECT_EQ(s->entries().size(), 2u);
}

TEST_F(TempDirTest, DestructionCommitsWhatIsPending) {
    const auto file = dir_ / "prefs.db";
    // The temporary store dies at the end of this statement, so its commit is done before the next
    // line opens the file.
    PrefStore::open(file)->setInt("TotalCash", 1100);
    EXPECT_EQ(PrefStore::open(file)->getInt("TotalCash"), 1100);
}

TEST_F(TempDirTest, CreatesMissingFoldersAndAcceptsAnEmptyFile) {
    auto nested = dir_ / "a" / "b" / "prefs.db";
    auto s = PrefStore::open(nested);
    EXPECT_TRUE(s->openMessage().empty()) << s->openMessage();
    EXPECT_TRUE(s->durable());
    EXPECT_EQ(s->path(), nested);
    // Nothing has been written yet, so opening alone must create both folders and the file.
    EXPECT_TRUE(std::filesystem::exists(nested));

    // A zero-length file is what a crash right after creating the file leaves: a valid, empty database.
    auto empty = dir_ / "empty.db";
    prefs_test::writeFile(empty, "");
    auto e = PrefStore::open(empty);
    EXPECT_TRUE(e->openMessage().empty()) << e->openMessage();
    EXPECT_TRUE(e->durable());
}

// While another process holds the write lock, a commit fails without losing anything and the next one
// writes it all; a commit with nothing to write does not touch the database at all.
TEST_F(TempDirTest, CommitRetriesAfterTheFileWasLocked) {
    const auto file = dir_ / "prefs.db";
    auto s = PrefStore::open(file);
    s->setInt("a", 1);
    s->commit();

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without changing a row, and holds it
    // until the ROLLBACK.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    // Nothing is pending here, so no error may appear. An attempt to write would run into the
    // lock.
    s->commit();
    EXPECT_TRUE(s->lastError().empty()) << s->lastError();

    s->setInt("a", 2);
    s->setString("b", "x");
    s->commit();
    EXPECT_FALSE(s->lastError().empty());
    // The failed commit keeps both keys pending, and reads go on giving the new values from
    // memory. That is what lets the next commit write them all.
    EXPECT_EQ(s->pendingWrites(), 2u);
    EXPECT_EQ(s->getInt("a"), 2);

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    s->commit();
    EXPECT_TRUE(s->lastError().empty()) << s->lastError();
    EXPECT_EQ(s->pendingWrites(), 0u);
    // The store is closed before the file is opened again, so the values below can come only from
    // what the retry wrote.
    s.reset();

    auto r = PrefStore::open(file);
    EXPECT_EQ(r->getInt("a"), 2);
    EXPECT_EQ(r->getString("b"), "x");
}

// A lock held by another program is told apart from other failures; while it is known to be held the
// frame's commit does not wait for it, and a flush waits for it to go.
TEST_F(TempDirTest, AHeldLockIsToldApartAndAFlushWaitsForItsRelease) {
    const auto file = dir_ / "prefs.db";
    auto s = PrefStore::open(file);
    s->setInt("a", 1);
    s->commit();
    EXPECT_FALSE(s->heldByOther());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    s->setInt("a", 2);
    s->setInt("b", 3);
    // The lock stays held over several frames: each commit must report it again and leave the same
    // two keys pending.
    for (int frame = 0; frame < 3; ++frame) {
        s->commit();
        EXPECT_TRUE(s->heldByOther());
        EXPECT_EQ(s->pendingKeys(), (std::vector<std::string>{"a", "b"}));
    }
    // With no time to wait, the flush gives up and says through its result that changes are left.
    EXPECT_FALSE(s->flush(std::chrono::milliseconds(0)));

    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    });
    // The lock goes after about 100 ms while this call is waiting. The limit of 20 s is only an
    // upper bound for slow machines, as the flush returns once it has written.
    EXPECT_TRUE(s->flush(std::chrono::seconds(20)));
    // The thread uses the other connection, so it must have ended before that connection is
    // closed.
    release.join();
    sqlite3_close(other);
    EXPECT_FALSE(s->heldByOther());
    EXPECT_TRUE(s->lastError().empty()) << s->lastError();
    s.reset();
    auto r = PrefStore::open(file);
    EXPECT_EQ(r->getInt("a"), 2);
    EXPECT_EQ(r->getInt("b"), 3);
}

TEST_F(TempDirTest, FullSyncStoreWritesTheSame) {
    const auto file = dir_ / "prefs.db";
    {
        // The store is closed without an explicit commit, so this also covers the write on
        // destruction in full sync mode.
        auto s = PrefStore::open(file, eng::PrefSync::Full);
        EXPECT_TRUE(s->openMessage().empty()) << s->openMessage();
        s->setInt("a", 3);
    }
    EXPECT_EQ(PrefStore::open(file)->getInt("a"), 3);
}

}  // namespace
