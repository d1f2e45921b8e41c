#include "core/companion/ByteString.h"
#include "core/companion/OsInfo.h"

#include <gtest/gtest.h>

using companion::LenB_ASCII;
using companion::MidB_ASCII;

TEST(ByteString, LengthCountsCp932Bytes) {
    EXPECT_EQ(LenB_ASCII(QString()), 0);
    EXPECT_EQ(LenB_ASCII(QStringLiteral("中央駅")), 6);
    EXPECT_EQ(LenB_ASCII(QStringLiteral("ｱA")), 2);
    EXPECT_EQ(LenB_ASCII(QStringLiteral("駅ｱ")), 3);
}

TEST(ByteString, SlicesAsTheStripCutsNames) {
    const QString name = QStringLiteral("駅前A"); // 5 bytes: 89 77 91 4F 41
    struct {
        int first, count;
        const char16_t* expected;
    } cases[] = {
        {1, 2, u"駅"},    {3, 2, u"前"},      {5, 2, u"A"}, // last slice of an odd length: the one byte left
        {7, 2, u""},                                        // beyond the end: empty
        {100, 2, u""},    {0, 2, u""},        {1, 0, u""},
        {1, 5, u"駅前A"}, {2, 2, u"w\uFFFD"}, // through the middle of characters: 0x77 then a lone lead byte
    };
    for (auto& c : cases)
        EXPECT_EQ(MidB_ASCII(name, c.first, c.count), QString::fromUtf16(c.expected))
            << c.first << "," << c.count;
}

TEST(OsInfo, NamesTheRunningSystem) {
    EXPECT_FALSE(companion::GetOsInfo().isEmpty());
}
