// The scramble of stored values, byte for byte, and its Base64 layer.
#include "framework/Base64.h"
#include "framework/OxaUtility.h"

#include <gtest/gtest.h>

#include <cstdlib>

using oxakit::OxaUtility;

// Pins the stored form of settings values from the bottom up: Base64 text first, then the
// position-dependent XOR mask inside it, then how damaged input is reported. Fixed byte strings
// guard the format itself, since a round trip alone would still pass if both directions changed
// together. The random number helper is checked against the C library generator it draws from.
TEST(Base64, Rfc4648Vectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, encoded] : cases) {
        EXPECT_EQ(oxakit::base64Encode(plain), encoded);
        EXPECT_EQ(oxakit::base64Decode(encoded), plain);
    }
}

TEST(Base64, RejectsMalformedText) {
    // "Zh==" and "Zm9=" set bits under the padding: not the canonical "Zg==" and "Zm8=".
    for (const char* bad :
         {"Zg=", "Zg", "Z===", "Zg==Zg==", "Zm9v!A==", "Zm=v", "====", "Zm8=\n", "Zh==", "Zm9="}) {
        EXPECT_FALSE(oxakit::base64Decode(bad).has_value()) << bad;
    }
}

TEST(Scramble, ExactBytesForKnownKeys) {
    struct Case {
        const char* plain;
        unsigned char key;
        const char* stored;
    };
    // The mask for byte i is (i + key) mod 127. With 'o' (111), "12" becomes 0x5E 0x42, which
    // Base64 writes as "XkI=".
    const Case cases[] = {
        {"12", 'o', "XkI="}, // '1' ^ 111, '2' ^ 112
        {"0", 'o', "Xw=="},
        {"-5", 'o', "QkU="},
        {"3-2-1500", 'o', "XF1DX0JBRUY="},
        {"fenmarrow", 'o', "CRUfHxIGBxkA"},
        {"12", 0xff, "MDA="}, // (i + 255) mod 127 starts at 1
        {"", 'o', ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OxaUtility::simpleEncrypt(c.plain, c.key), c.stored) << c.plain;
        EXPECT_EQ(OxaUtility::simpleDecrypt(c.stored, c.key), c.plain) << c.stored;
    }
}

TEST(Scramble, RoundTripsEveryByteAcrossTheMaskPeriod) {
    std::string text;
    // 37 is odd, so the first 256 steps give each byte value once, and 300 bytes span more than
    // two mask periods of 127.
    for (int i = 0; i < 300; ++i)
        text += static_cast<char>(i * 37 % 256); // includes NUL and the mask's zero at i = 16
    EXPECT_EQ(OxaUtility::simpleDecrypt(OxaUtility::simpleEncrypt(text, 'o'), 'o'), text);
}

TEST(Scramble, MalformedInputDecryptsToNothing) {
    EXPECT_EQ(OxaUtility::simpleDecrypt("not base64!", 'o'), "");
    // The checked form keeps failure apart from a stored empty text; simpleDecrypt returns "" for
    // both.
    EXPECT_FALSE(OxaUtility::simpleDecryptChecked("XkI", 'o').has_value());
    EXPECT_EQ(OxaUtility::simpleDecryptChecked("", 'o'), std::string());
}

TEST(RandomNumber, DrawsFromLrand48BetweenTheBoundsInEitherOrder) {
    srand48(42);
    long first = lrand48();
    // Seeding again makes randomNumber use the same draw as `first`. Bounds 10 and 3 span 8
    // values, hence 3 + first % 8.
    srand48(42);
    EXPECT_EQ(OxaUtility::randomNumber(10, 3), 3 + first % 8);
    EXPECT_EQ(OxaUtility::randomNumber(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        int n = OxaUtility::randomNumber(-2, 2);
        EXPECT_GE(n, -2);
        EXPECT_LE(n, 2);
    }
    int wide = OxaUtility::randomNumber(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    (void)wide; // the full int range must not overflow (sanitizer build checks)
}
