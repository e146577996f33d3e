/*
 * Checks that SafeUBound returns the last valid index, size minus one, for byte arrays and lists,
 * and -1 when they are empty, whether null or zero-length.
 */
#include "brindle/codec/SafeUBound.h"

#include "brindle/contract/StandardData.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

TEST(SafeUBound, LastIndexOrMinusOne)
{
    EXPECT_EQ(brindle::SafeUBound(QByteArray()), -1);
    EXPECT_EQ(brindle::SafeUBound(QByteArray("")), -1);
    EXPECT_EQ(brindle::SafeUBound(QByteArray("abcde")), 4);
    EXPECT_EQ(brindle::SafeUBound(QList<int16_t>()), -1);
    EXPECT_EQ(brindle::SafeUBound(QList<int64_t>{7}), 0);
    EXPECT_EQ(brindle::SafeUBound(QStringList{QStringLiteral("a"), QString()}), 1);
    // Null entries still count as elements: three null pointers give index 2.
    EXPECT_EQ(brindle::SafeUBound(QList<std::shared_ptr<brindle::StandardData>>{nullptr, nullptr, nullptr}), 2);
}
