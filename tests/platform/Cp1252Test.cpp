#include <gtest/gtest.h>

#include "platform/Cp1252.h"

using namespace platform;

TEST(Cp1252, EveryByteSurvivesTheTripThroughUtf8AndUtf16) {
    std::string All;
    for (int B = 0; B < 256; ++B) All += static_cast<char>(B);
    EXPECT_EQ(All, Utf8ToCp1252(Cp1252ToUtf8(All)));
    EXPECT_EQ(All, Utf16ToCp1252(Cp1252ToUtf16(All)));
}

TEST(Cp1252, HighBytesMapAsWindowsMapsThem) {
    const std::pair<char, const char*> Cases[] = {
        {'\x80', "\xE2\x82\xAC"},                        // euro sign
        {'\x8A', "\xC5\xA0"},                            // S caron
        {'\x9F', "\xC5\xB8"},                            // Y diaeresis
        {'\x81', "\xC2\x81"},                            // undefined: the C1 control of the same value
        {'\x9D', "\xC2\x9D"},     {'\xA0', "\xC2\xA0"},  // from here on Latin-1
        {'\xE9', "\xC3\xA9"},
    };
    for (const auto& [Byte, Utf8] : Cases) {
        EXPECT_EQ(Utf8, Cp1252ToUtf8(std::string(1, Byte))) << int(static_cast<unsigned char>(Byte));
        EXPECT_EQ(std::string(1, Byte), Utf8ToCp1252(Utf8));
    }
    EXPECT_EQ(u"\u20AC\u0081\u0178\u00FF", Cp1252ToUtf16("\x80\x81\x9F\xFF"));
}

TEST(Cp1252, WhatTheCodePageCannotHoldBecomesOneQuestionMarkEach) {
    const std::pair<std::string, std::string> Cases[] = {
        {"\xE6\x97\xA5\xE6\x9C\xAC", "??"},  // two CJK characters
        {"\xF0\x9F\x98\x80", "?"},           // beyond the BMP: one character
        {"\xC2\x80", "?"},                   // U+0080 has no byte (0x80 is the euro)
        {"a\xC3", "a?"},                     // cut short at the end
        {"\xE2\x82"
         "A",
         "??A"},                       // cut short before an ASCII letter
        {"\xC0\xAF", "??"},            // overlong form
        {"\xED\xA0\x80", "???"},       // an encoded surrogate
        {"\xF4\x90\x80\x80", "????"},  // above U+10FFFF
        {"\xFF", "?"},
        {"caf\xE9", "caf?"},  // Latin-1 bytes are not UTF-8
    };
    for (const auto& [In, Out] : Cases) EXPECT_EQ(Out, Utf8ToCp1252(In)) << In;
    EXPECT_EQ("a?b", Utf16ToCp1252(u"a\U0001F600b"));
    EXPECT_EQ("?x", Utf16ToCp1252(std::u16string{char16_t(0xD800), u'x'}));
    EXPECT_EQ("?", Utf16ToCp1252(u"\u4E2D"));
}

TEST(Cp1252, Utf8ToUtf16MarksEachBadByte) {
    EXPECT_EQ(u"\u00E9\U0001F600", Utf8ToUtf16("\xC3\xA9\xF0\x9F\x98\x80"));
    EXPECT_EQ(u"a\uFFFD\uFFFDb", Utf8ToUtf16("a\xE2\x82"
                                             "b"));
}

TEST(Cp1252, UpperCaseFoldsTheLettersOfTheCodePage) {
    const std::pair<char, char> Cases[] = {
        {'a', 'A'},       {'z', 'Z'},       {'A', 'A'},       {'1', '1'},
        {'\xE9', '\xC9'}, {'\xFE', '\xDE'}, {'\x9A', '\x8A'}, {'\x9C', '\x8C'},
        {'\x9E', '\x8E'}, {'\xFF', '\x9F'}, {'\xF7', '\xF7'},  // division sign
        {'\xDF', '\xDF'},                                      // sharp s has no single upper-case letter
        {'\xB5', '\xB5'},                                      // micro sign: its partner is Greek
    };
    for (const auto& [In, Out] : Cases)
        EXPECT_EQ(Out, Cp1252Upper(In)) << int(static_cast<unsigned char>(In));
}
