// What the store tells instead of failing silently: rows of the file it cannot use, and keys read as
// another type than they hold.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/prefs/PrefStore.h"

namespace {

using eng::PrefStore;
using prefs_test::TempDirTest;

void exec(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

// Rows another program could have left: each is skipped with one warning naming its key, the good
// rows load, and the bad ones stay in the file untouched when the store writes.
TEST_F(TempDirTest, RowsWithoutAUsableValueAreSkippedWithAWarningEach) {
    struct Row {
        const char* key;
        const char* values;  // type, ival, fval, sval
        const char* why;     // in the warning
    };
    const std::vector<Row> bad = {
        {"unknown type", "7, 1, NULL, NULL", "type 7"},
        {"int as text", "1, 'ten', NULL, NULL", "an int row without a 32-bit integer"},
        {"int too large", "1, 4294967296, NULL, NULL", "an int row without a 32-bit integer"},
        {"int missing", "1, NULL, NULL, NULL", "an int row without a 32-bit integer"},
        {"float missing", "2, NULL, NULL, NULL", "a float row without a number"},
        {"string missing", "3, NULL, NULL, NULL", "a string row without text"},
    };
    const auto file = dir_ / "prefs.db";
    PrefStore::open(file)->setInt("TotalCash", 1100);
    std::string sql;
    for (const Row& r : bad)
        sql += std::string("INSERT INTO prefs VALUES('") + r.key + "', " + r.values + ");";
    // Written by a program that keeps floats as plain reals only.
    sql += "INSERT INTO prefs VALUES('Volume', 2, NULL, 0.5, NULL);";
    exec(file, sql);

    auto s = PrefStore::open(file);
    EXPECT_TRUE(s->openMessage().empty()) << s->openMessage();
    ASSERT_EQ(s->loadWarnings().size(), bad.size());
    for (const Row& r : bad) {
        SCOPED_TRACE(r.key);
        EXPECT_FALSE(s->hasKey(r.key));
        int found = 0;
        for (const auto& w : s->loadWarnings())
            if (w.find(std::string("\"") + r.key + "\"") != std::string::npos) {
                ++found;
                EXPECT_NE(w.find(r.why), std::string::npos) << w;
            }
        EXPECT_EQ(found, 1);
    }
    EXPECT_EQ(s->getInt("TotalCash"), 1100);
    EXPECT_EQ(s->getFloat("Volume"), 0.5f);

    s->setInt("TotalCash", 1200);
    s.reset();
    auto again = PrefStore::open(file);
    EXPECT_EQ(again->loadWarnings().size(), bad.size()) << "the rows are kept as they were";
    EXPECT_EQ(again->getInt("TotalCash"), 1200);
}

TEST(PrefStoreTypes, AKeyReadAsAnotherTypeIsReportedOncePerKey) {
    auto s = PrefStore::inMemory();
    std::vector<std::string> warnings;
    s->setWarningSink([&](const std::string& w) { warnings.push_back(w); });
    s->setInt("Volume", 1);
    s->setFloat("TotalCash", 2.f);
    s->setString("battlemode", "1");
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(s->getFloat("Volume", 0.3f), 0.3f);
        EXPECT_EQ(s->getInt("TotalCash", 5), 5);
        EXPECT_EQ(s->getString("TotalCash", "x"), "x");  // the same key: no second warning
        EXPECT_EQ(s->getInt("battlemode"), 0);
        EXPECT_EQ(s->getInt("Volume"), 1);      // the type it holds
        EXPECT_EQ(s->getInt("missing", 4), 4);  // a missing key is no fault
    }
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0],
              "The save holds \"Volume\" as an int, but the game reads it as a float: the default is used.");
    EXPECT_NE(warnings[1].find("\"TotalCash\" as a float, but the game reads it as an int"),
              std::string::npos);
    EXPECT_NE(warnings[2].find("\"battlemode\" as a string"), std::string::npos);

    // Without a sink nothing is reported, and nothing is remembered for later.
    auto quiet = PrefStore::inMemory();
    quiet->setInt("k", 1);
    EXPECT_EQ(quiet->getFloat("k", 2.f), 2.f);
    std::vector<std::string> late;
    quiet->setWarningSink([&](const std::string& w) { late.push_back(w); });
    EXPECT_EQ(quiet->getFloat("k", 2.f), 2.f);
    EXPECT_EQ(late.size(), 1u);
}

}  // namespace
