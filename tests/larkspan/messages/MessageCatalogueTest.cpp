/*
 * Checks MessageCatalogue's static lookup of message classes by DataType: Join merges per-family
 * entry tables into one table sorted by DataType and rejects a DataType claimed twice, and Find
 * and Create answer only for DataTypes that have an entry.
 */
#include "larkspan/messages/MessageCatalogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <span>
#include <stdexcept>
#include <string>

namespace larkspan {
namespace {

using Entry = MessageCatalogue::Entry;

TEST(MessageCatalogueTest, JoinMergesTheFamiliesInDataTypeOrder)
{
    // Each family is sorted by itself but the two interleave, so the result shows a merge rather
    // than a concatenation; the empty span between them adds nothing.
    const Entry first[] = {{0x20300, nullptr, "GetIta"}, {0x20305, nullptr, "ItaData"}};
    const Entry second[] = {{0x11000, nullptr, "PingInfo"}, {0x20302, nullptr, "ItaShnMaster"}};
    const std::vector<Entry> joined = MessageCatalogue::Join({first, {}, second});
    ASSERT_EQ(joined.size(), 4u);
    const char* expected[] = {"PingInfo", "GetIta", "ItaShnMaster", "ItaData"};
    for (size_t i = 0; i < joined.size(); ++i)
        EXPECT_STREQ(joined[i].className, expected[i]) << i;
}

TEST(MessageCatalogueTest, JoinRefusesOneDataTypeInTwoFamilies)
{
    // 0x20405 appears in both tables; the error text has to name both classes and the DataType in
    // decimal, 132101.
    const Entry board[] = {{0x20400, nullptr, "GetNedan"}, {0x20405, nullptr, "NedanData"}};
    const Entry book[] = {{0x20300, nullptr, "GetIta"}, {0x20405, nullptr, "ItaData"}};
    try {
        MessageCatalogue::Join({board, book});
        FAIL() << "a DataType shared by two classes was joined";
    } catch (const std::logic_error& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("NedanData"), std::string::npos) << text;
        EXPECT_NE(text.find("ItaData"), std::string::npos) << text;
        EXPECT_NE(text.find(std::to_string(0x20405)), std::string::npos) << text;
    }
}

// Every entry is found by its DataType, and the DataTypes beside each, when no class has them, find nothing.
TEST(MessageCatalogueTest, FindTakesEachEntryByItsDataTypeAndNothingElse)
{
    const std::span<const Entry> entries = MessageCatalogue::Entries();
    ASSERT_FALSE(entries.empty());
    std::set<int32_t> known;
    for (const Entry& entry : entries)
        known.insert(entry.dataType);
    for (const Entry& entry : entries) {
        // Find returns the address of the entry inside Entries itself, not a copy.
        EXPECT_EQ(MessageCatalogue::Find(entry.dataType), &entry) << entry.className;
        // The neighbours one below and one above, and the value with bit 16 flipped (0x20100
        // becomes 0x30100), are probed only when no entry owns them.
        for (const int32_t other : {entry.dataType - 1, entry.dataType + 1, entry.dataType ^ 0x10000}) {
            if (!known.count(other)) {
                EXPECT_EQ(MessageCatalogue::Find(other), nullptr) << other;
            }
        }
    }
    for (const int32_t other : {0, -1, INT32_MIN, INT32_MAX})
        EXPECT_EQ(MessageCatalogue::Find(other), nullptr) << other;
    EXPECT_EQ(MessageCatalogue::Create(0), nullptr);
}

} // namespace
} // namespace larkspan
