/*
 * Expands a table of packed RGB values into the palette that colour indices refer to, and gives
 * checked access to it. BuildRGBPalette runs at compile time and fills 256 opaque entries from
 * kHueRows, then adds the transparent one. PaletteColor is the lookup that tests its index first;
 * code that indexes RGBPalette directly has to keep within 0 to 256 itself. The position of a
 * value in kHueRows decides its index, so rows and steps must stay in order.
 */
#include "data/palette.h"

#include "base/fatal.h"

namespace halvorn::data {
namespace {

// The opaque colours as 0xRRGGBB, sixteen luminance steps per hue for hues 0 to 14. Hue 15
// shows the same colours as hue 1.
constexpr uint32_t kHueRows[15][16] = {
    // hue 0
    {
        0x040404,
        0x0F0F0F,
        0x1B1B1B,
        0x272727,
        0x333333,
        0x414141,
        0x4F4F4F,
        0x5E5E5E,
        0x686868,
        0x787878,
        0x898989,
        0x9A9A9A,
        0xABABAB,
        0xBFBFBF,
        0xD3D3D3,
        0xEAEAEA,
    },
    // hue 1
    {
        0x2C0100,
        0x380800,
        0x431300,
        0x4F2000,
        0x5B2C00,
        0x693A01,
        0x77480B,
        0x855619,
        0x906124,
        0x9F7134,
        0xB08246,
        0xC29357,
        0xD3A468,
        0xE6B87C,
        0xFACC90,
        0xFFE3A7,
    },
    // hue 2
    {
        0x380000,
        0x430100,
        0x4F0700,
        0x5B1305,
        0x671F10,
        0x742D1E,
        0x833C2D,
        0x914A3B,
        0x9B5446,
        0xAB6456,
        0xBC7667,
        0xCD8778,
        0xDE988A,
        0xF1AB9D,
        0xFFC0B1,
        0xFFD7C8,
    },
    // hue 3
    {
        0x390000,
        0x450002,
        0x50040A,
        0x5C0F17,
        0x681B23,
        0x762931,
        0x84373F,
        0x92464E,
        0x9D5058,
        0xAC6068,
        0xBD7179,
        0xCE838A,
        0xE0949C,
        0xF3A7AF,
        0xFFBBC3,
        0xFFD2DA,
    },
    // hue 4
    {
        0x350024,
        0x400030,
        0x4C003B,
        0x580747,
        0x641353,
        0x712161,
        0x80306F,
        0x8E3E7E,
        0x984988,
        0xA85998,
        0xB96AA9,
        0xCA7BBA,
        0xDB8DCB,
        0xEFA0DF,
        0xFFB4F3,
        0xFFCBFF,
    },
    // hue 5
    {
        0x2A0044,
        0x350050,
        0x41005B,
        0x4D0767,
        0x591373,
        0x662181,
        0x752F8F,
        0x833E9D,
        0x8D48A7,
        0x9D58B7,
        0xAE6AC8,
        0xBF7BD9,
        0xD08CEA,
        0xE4A0FD,
        0xF8B4FF,
        0xFFCBFF,
    },
    // hue 6
    {
        0x18005A,
        0x240065,
        0x2F0270,
        0x3C0B7C,
        0x481888,
        0x552696,
        0x6434A4,
        0x7243B2,
        0x7C4DBC,
        0x8C5DCC,
        0x9D6EDD,
        0xAE80EE,
        0xC091FF,
        0xD3A4FF,
        0xE7B8FF,
        0xFECFFF,
    },
    // hue 7
    {
        0x00015A,
        0x000965,
        0x061470,
        0x12217C,
        0x1E2D88,
        0x2C3B96,
        0x3B49A4,
        0x4957B2,
        0x5462BC,
        0x6372CC,
        0x7583DD,
        0x8694EE,
        0x97A5FF,
        0xABB9FF,
        0xBFCDFF,
        0xFFE4FF,
    },
    // hue 8
    {
        0x000A44,
        0x001650,
        0x00225B,
        0x032E67,
        0x0D3A73,
        0x1B4881,
        0x29568F,
        0x38649D,
        0x426FA7,
        0x527FB7,
        0x6490C8,
        0x75A1D9,
        0x86B2EA,
        0x9AC5FD,
        0xAED9FF,
        0xC5F0FF,
    },
    // hue 9
    {
        0x001624,
        0x002230,
        0x002D3B,
        0x003A47,
        0x034653,
        0x0F5361,
        0x1E626F,
        0x2D707E,
        0x377A88,
        0x478A98,
        0x599BA9,
        0x6AADBA,
        0x7BBECB,
        0x8FD1DF,
        0xA3E5F3,
        0xBAFCFF,
    },
    // hue 10
    {
        0x002200,
        0x002E02,
        0x00390A,
        0x004517,
        0x015123,
        0x0B5F31,
        0x1A6D3F,
        0x287C4E,
        0x338658,
        0x439668,
        0x54A779,
        0x66B88A,
        0x77C99C,
        0x8ADCAF,
        0x9FF0C3,
        0xB6FFDA,
    },
    // hue 11
    {
        0x002600,
        0x003100,
        0x003C00,
        0x024900,
        0x0A5500,
        0x196201,
        0x27710B,
        0x367F19,
        0x408924,
        0x509934,
        0x61AA46,
        0x73BB57,
        0x84CC68,
        0x97E07C,
        0xACF490,
        0xC3FFA7,
    },
    // hue 12
    {
        0x002100,
        0x002C00,
        0x053800,
        0x114400,
        0x1D5000,
        0x2B5D00,
        0x396C00,
        0x487A04,
        0x52840D,
        0x62941D,
        0x74A52F,
        0x85B640,
        0x96C852,
        0xA9DB65,
        0xBEEF7A,
        0xD5FF91,
    },
    // hue 13
    {
        0x041700,
        0x0F2200,
        0x1B2E00,
        0x273A00,
        0x334600,
        0x415400,
        0x4F6200,
        0x5E7100,
        0x687B06,
        0x788B15,
        0x899C27,
        0x9AAD38,
        0xABBE4A,
        0xBFD25E,
        0xD3E672,
        0xEAFC89,
    },
    // hue 14
    {
        0x1A0A00,
        0x251600,
        0x312100,
        0x3D2D00,
        0x493A00,
        0x574700,
        0x655600,
        0x736404,
        0x7E6E0D,
        0x8D7E1D,
        0x9F8F2F,
        0xB0A140,
        0xC1B252,
        0xD4C565,
        0xE8D97A,
        0xFFF091,
    },
};

// Splits each index into a row and a column of kHueRows. Index 132, for example, is 8 * 16 + 4, so
// it takes step 4 of hue 8, 0x0D3A73, and becomes red 13, green 58, blue 115 with alpha 255.
constexpr std::array<Color, kRGBPaletteSize> BuildRGBPalette() {
  std::array<Color, kRGBPaletteSize> palette{};
  for (int index = 0; index < 256; ++index) {
    // kHueRows ends at row 14, so hue 15 has to be redirected before the lookup. Index 241 thus
    // reads row 1, step 1, and gets 0x380800, the same colour as index 17. Colours are therefore
    // not unique, and an index cannot be recovered from its colour; indices 79 and 95 also share
    // one, 0xFFCBFF.
    const int hue = index / 16 == 15 ? 1 : index / 16;
    const uint32_t rgb = kHueRows[hue][index % 16];
    // The casts keep the low eight bits of each shifted value, which strips the higher channels
    // without a mask.
    palette[index] = Color{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                           static_cast<uint8_t>(rgb), 255};
  }
  // The loop stops at 255, so this last entry is set separately. It is the one entry with alpha 0;
  // index 0 is an opaque, nearly black 0x040404 and cannot stand in for it.
  palette[kColorTransparent] = Color{0, 0, 0, 0};
  return palette;
}

}  // namespace

// A constexpr variable would normally be private to its source file; the extern declaration in the
// header, seen first, gives it external linkage. The value is fixed at compile time, so static
// initializers in other files can read it whatever order they run in.
constexpr std::array<Color, kRGBPaletteSize> RGBPalette = BuildRGBPalette();

const Color& PaletteColor(int index) {
  // Index 256 passes, since the transparent entry is part of the table; -1 and 257 are the nearest
  // values that stop the program.
  if (index < 0 || index >= kRGBPaletteSize) Fatalf("colour index {} outside the palette", index);
  // The reference points into the constant table, so it stays valid for the whole run.
  return RGBPalette[index];
}

}  // namespace halvorn::data
