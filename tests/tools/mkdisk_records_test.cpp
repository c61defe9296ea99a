#include "mkdisk/records.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace halvorn::mkdisk {
namespace {

// A failed parse is reported with EXPECT_TRUE, since ASSERT_TRUE cannot be used in a function that
// returns a value. The caller then goes on with an empty Record instead of reading a missing one.
Record Parse(std::string_view text) {
  auto record = ParseRecord("f.txt", 7, text);
  EXPECT_TRUE(record) << text << ": " << record.error().message;
  return record.value_or(Record{});
}

TEST(ParseRecord, SplitsKeywordPlainQuotedAndNamedValues) {
  // The first # is inside quotes and belongs to the name; the second starts a comment, which hides
  // the unclosed quote after it.
  Record r = Parse("  unit side=0 name=\"HOME GUARD #2\" at=12,30 \"A B\" 0x1F  # comment \"x");
  EXPECT_EQ(r.file, "f.txt");
  EXPECT_EQ(r.line, 7);
  EXPECT_EQ(r.keyword, "unit");
  ASSERT_EQ(r.values.size(), 5u);
  EXPECT_EQ(r.Find("name")->text, "HOME GUARD #2");
  EXPECT_TRUE(r.Find("name")->quoted);
  EXPECT_EQ(r.Find("at")->text, "12,30");
  // Unnamed values are numbered among themselves: "A B" is the fourth value of the line but
  // positional 0.
  ASSERT_EQ(r.Positional().size(), 2u);
  EXPECT_EQ(r.Positional()[0]->text, "A B");
  EXPECT_EQ(r.Positional()[1]->text, "0x1F");
  EXPECT_EQ(r.Find("missing"), nullptr);
}

TEST(ParseRecord, BlankAndCommentLinesHaveNoKeyword) {
  // A line without a record still parses successfully, and the empty keyword is what marks it.
  for (std::string_view line : {"", "   \t", "# only a comment", "  #x=1 \"open"}) {
    EXPECT_EQ(Parse(line).keyword, "") << line;
  }
}

TEST(ParseRecord, OnlyAnIdentifierBeforeEqualsMakesAName) {
  // In ".,=f" the text before the equals sign is no identifier, so the whole word is plain text.
  // "f=.=" splits at its first equals sign, and Raw must put name and sign back to restore the
  // word as typed.
  Record r = Parse("row .,=f ,=x f=.=");
  ASSERT_EQ(r.values.size(), 3u);
  EXPECT_EQ(r.values[0].name, "");
  EXPECT_EQ(r.values[1].name, "");
  EXPECT_EQ(r.values[2].name, "f");
  EXPECT_EQ(r.values[2].text, ".=");
  std::string raw;
  for (const auto& value : r.values) raw += value.Raw();
  EXPECT_EQ(raw, ".,=f,=xf=.=");
}

TEST(ParseRecord, ReportsMistakesWithFileAndLine) {
  struct Case {
    std::string_view line;
    std::string_view message;
  };
  // In "side= 1" the blank ends the value, so the 1 is not taken for side. A two-byte UTF-8 letter
  // is reported by its first byte, 0xC3.
  const Case cases[] = {
      {"name \"OPEN", "missing closing double quote"},
      {"name \"A\"B", "expected a blank after the closing double quote"},
      {"name A\"B\"", "unexpected double quote inside a value"},
      {"name=x 1", "expected a keyword, found name=x"},
      {"\"name\" 1", "expected a keyword, found name"},
      {"unit side= 1", "missing value after side="},
      {"unit side=0 side=1", "side= given twice"},
      {"unit \x01", "invalid character 0x01"},
      {"unit caf\xC3\xA9", "invalid character 0xC3"},
  };
  for (const auto& c : cases) {
    auto record = ParseRecord("dir/f.txt", 12, c.line);
    ASSERT_FALSE(record) << c.line;
    EXPECT_EQ(record.error().message, fmt::format("dir/f.txt:12: {}", c.message)) << c.line;
  }
}

TEST(ParseNumber, ReadsDecimalHexadecimalAndBinary) {
  struct Case {
    std::string_view text;
    int64_t value;
  };
  const Case cases[] = {{"0", 0},      {"120", 120},   {"-8", -8},        {"007", 7},  {"0x1f", 31},
                        {"0XFF", 255}, {"-0x10", -16}, {"0b00000011", 3}, {"0B101", 5}};
  for (const auto& c : cases) EXPECT_EQ(ParseNumber(c.text), c.value) << c.text;
  // The sign goes before the prefix, so -0x10 is read but 0x-1 is not, and trailing characters
  // spoil the whole number.
  for (std::string_view bad : {"", "-", "+5", "0x", "0b2", "12a", "1.5", "--1", "0x-1", " 1"}) {
    auto number = ParseNumber(bad);
    ASSERT_FALSE(number) << bad;
    EXPECT_EQ(number.error().message, fmt::format("invalid number \"{}\"", bad));
  }
  // Twenty nines exceed the int64_t maximum of about 9.2e18; the digits are valid, so the message
  // differs.
  EXPECT_EQ(ParseNumber("99999999999999999999").error().message,
            "number 99999999999999999999 is too large");
}

TEST(Record, ChecksValuesAgainstTheirRanges) {
  Record r = Parse("unit men=300 tanks=0x10 at=1,2,3 name=\"lower\" side=x");
  EXPECT_EQ(r.Named("tanks", 0, 255), 16);
  // The fourth argument is the default for an absent name. It does not cover a bad value: side=x
  // below fails even with a default of 0.
  EXPECT_EQ(r.Named("formation", 0, 7, 3), 3);
  struct Case {
    Result<int64_t> result;
    std::string_view message;
  };
  const Case cases[] = {
      {r.Named("men", 0, 255), "men 300 out of range 0..255"},
      {r.Named("formation", 0, 7), "unit needs formation="},
      {r.Named("side", 0, 1), "side: invalid number \"x\""},
      {r.Named("side", 0, 1, 0), "side: invalid number \"x\""},
  };
  for (const auto& c : cases) {
    ASSERT_FALSE(c.result);
    EXPECT_EQ(c.result.error().message, fmt::format("f.txt:7: {}", c.message));
  }
  EXPECT_EQ(r.NamedList("at", 3, 0, 9), (std::vector<int64_t>{1, 2, 3}));
  EXPECT_EQ(r.NamedList("at", 2, 0, 9).error().message,
            "f.txt:7: at takes 2 numbers separated by commas, found 3");
  EXPECT_EQ(r.NamedList("at", 3, 0, 2).error().message, "f.txt:7: at 3 out of range 0..2");
  EXPECT_EQ(r.NamedText("name", 12).error().message,
            "f.txt:7: name \"lower\" holds 'l': texts hold only upper-case letters, digits, "
            "blanks and punctuation (codes 32-90)");
  EXPECT_EQ(r.Expect(0, {"men", "tanks", "at", "name"}).error().message,
            "f.txt:7: unit has no value named side");
}

TEST(Record, NumbersTakeExactlyTheirCountAndNoNames) {
  EXPECT_EQ(Parse("row -128 0 127").Numbers(3, -128, 127), (std::vector<int64_t>{-128, 0, 127}));
  struct Case {
    std::string_view line;
    std::string_view message;
  };
  // An unknown name is reported ahead of the count, although "row 1 2 x=3" also has just two plain
  // values. In "value 3 128" the 3 is the position, counted from one.
  const Case cases[] = {
      {"row 1 2", "row takes 3 values, found 2"},
      {"row 1 2 3 4", "row takes 3 values, found 4"},
      {"row 1 2 x=3", "row has no value named x"},
      {"row 1 2 128", "row value 3 128 out of range -128..127"},
  };
  for (const auto& c : cases) {
    auto numbers = Parse(c.line).Numbers(3, -128, 127);
    ASSERT_FALSE(numbers) << c.line;
    EXPECT_EQ(numbers.error().message, fmt::format("f.txt:7: {}", c.message));
  }
}

TEST(Record, TextsAreOneToMaxLengthPrintableUpperCaseCharacters) {
  // The first text has exactly 12 characters and passes, the third has 13. The tilde is code 126,
  // above the limit of 90.
  Record r = Parse("city \"PORT-ARDEN 2\" \"\" \"TOOLONGNAME13\" \"A~\"");
  auto values = r.Positional();
  EXPECT_EQ(r.Text(*values[0], "name", 12), "PORT-ARDEN 2");
  EXPECT_EQ(r.Text(*values[1], "name", 12).error().message, "f.txt:7: name is empty");
  EXPECT_EQ(r.Text(*values[2], "name", 12).error().message,
            "f.txt:7: name \"TOOLONGNAME13\" is longer than 12 characters");
  EXPECT_FALSE(r.Text(*values[3], "name", 12));
}

TEST(ReadRecords, NumbersLinesFromOneAndNamesAMissingFile) {
  testing::TempDir dir;
  const std::string text = "# header\n\nlegend . tile=3\r\nrow ..\n";
  auto path = dir.write("map.txt", std::vector<uint8_t>(text.begin(), text.end()));
  auto records = ReadRecords(path);
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 2u);
  EXPECT_EQ((*records)[0].line, 3);
  EXPECT_EQ((*records)[0].Find("tile")->text, "3");
  EXPECT_EQ((*records)[1].line, 4);
  EXPECT_EQ((*records)[1].file, path.string());

  EXPECT_EQ(
      ReadRecords(dir.path() / "none.txt").error().message,
      fmt::format("cannot read {} (file does not exist)", (dir.path() / "none.txt").string()));
}

}  // namespace
}  // namespace halvorn::mkdisk
