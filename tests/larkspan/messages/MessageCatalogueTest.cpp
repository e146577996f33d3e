#include "larkspan/messages/MessageCatalogue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace larkspan {
namespace {

using Entry = MessageCatalogue::Entry;

TEST(MessageCatalogueTest, JoinMergesTheFamiliesInDataTypeOrder)
{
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

} // namespace
} // namespace larkspan
