#include <string>
#include <string_view>

#include "mkdisk/bitmaps.h"
#include "mkdisk/encoders.h"

namespace halvorn::mkdisk {
namespace {

// Bitmaps per font file, and where the pieces go in MERIDOXI.FNT and MERIDOXS.FNT.
constexpr int64_t kFontBitmaps = 128;
constexpr int64_t kGlyphs = 59;
constexpr int64_t kTiles = 48;
constexpr int64_t kFirstTile = 64;
constexpr int64_t kUnitBitmaps = 16;
constexpr int64_t kFirstUnitBitmap = 112;
constexpr int64_t kIcons = 24;

// Letters and digits keep columns 0 and 7 blank: an inverted cell then keeps a column of its
// own ground on both sides, so that its first and last strokes do not melt into the ground of
// the cell beside it.
std::string GlyphMargins(int64_t index, std::string_view row) {
  const auto code = static_cast<char>(32 + index);
  if ((code < 'A' || code > 'Z') && (code < '0' || code > '9')) return {};
  for (const size_t column : {size_t{0}, row.size() - 1}) {
    if (row[column] == '#') {
      return fmt::format(
          "'{}' inks column {}; letters and digits stand in columns 1-{}, so an "
          "inverted cell keeps its edges",
          code, column, row.size() - 2);
    }
  }
  return {};
}

Bytes Blank(BitmapFormat format, int64_t count) {
  return Bytes(static_cast<size_t>(count) * format.ByteCount(), 0);
}

}  // namespace

Result<FontFiles> EncodeFonts(const std::filesystem::path& commonDir,
                              const std::filesystem::path& gameDir) {
  auto glyphs = TRY(ReadBitmaps(commonDir / "gamefont.txt", kCharacterBitmap, {"bitmap"}, kGlyphs,
                                &GlyphMargins));
  auto intro =
      TRY(ReadBitmaps(commonDir / "introfont.txt", kIntroBitmap, {"bitmap"}, kFontBitmaps));
  auto icons = TRY(ReadBitmaps(commonDir / "icons.txt", kIconBitmap, {"bitmap"}, kIcons));
  auto tiles = TRY(ReadBitmaps(gameDir / "tiles.txt", kCharacterBitmap, {"bitmap"}, kTiles));
  auto units = TRY(
      ReadBitmaps(gameDir / "unitbitmaps.txt", kCharacterBitmap, {"icon", "symbol"}, kUnitBitmaps));

  FontFiles files{
      .gameFont = Blank(kCharacterBitmap, kFontBitmaps),
      .symbolFont = Blank(kCharacterBitmap, kFontBitmaps),
      .introFont = Blank(kIntroBitmap, kFontBitmaps),
      .icons = Blank(kIconBitmap, kIcons),
  };
  PlaceBitmaps(glyphs["bitmap"], 0, kCharacterBitmap, files.gameFont);
  PlaceBitmaps(tiles["bitmap"], kFirstTile, kCharacterBitmap, files.gameFont);
  PlaceBitmaps(units["icon"], kFirstUnitBitmap, kCharacterBitmap, files.gameFont);
  PlaceBitmaps(units["symbol"], kFirstUnitBitmap, kCharacterBitmap, files.symbolFont);
  PlaceBitmaps(intro["bitmap"], 0, kIntroBitmap, files.introFont);
  PlaceBitmaps(icons["bitmap"], 0, kIconBitmap, files.icons);
  return files;
}

}  // namespace halvorn::mkdisk
