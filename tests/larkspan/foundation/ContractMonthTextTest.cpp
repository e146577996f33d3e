/*
 * Checks ContractMonthText::Long against its cases. An all-digit text gets a slash before its last
 * two digits, and its year part is padded to at least four digits or loses extra leading zeros.
 * Any other text, the empty one included, comes back unchanged.
 */
#include "larkspan/foundation/ContractMonthText.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace larkspan::test {
namespace {

TEST(ContractMonthTextTest, DigitsShowAsYearSlashMonthOtherTextsStay)
{
    const struct {
        const char* gen;
        const char* shown;
    } cases[] = {
        {"202503", "2025/03"}, {"000000", "0000/00"},   {"------", "------"},   {"", ""},
        {"2503", "0025/03"},   {"1234567", "12345/67"}, {"0202503", "2025/03"}, {"2025a3", "2025a3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContractMonthText::Long(QString::fromUtf8(c.gen)), QString::fromUtf8(c.shown)) << c.gen;
}

} // namespace
} // namespace larkspan::test
