/*
 * Checks that one usage table comes out right both as help text and as a man page, and that the
 * built programs answer -version and -help. The two rendering tests work on the same constant
 * table, so a change to an entry must be carried into both expected strings. The last test starts
 * the executables found under HALVORN_BIN_DIR, so they have to be built before it runs.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "base/usage.h"
#include "man_page.h"
#include "support/run_command.h"

namespace halvorn {
namespace {

// Each entry covers one layout case: an option shorter than the column, one too wide for it, and a
// text whose backslash and minus sign the man page must escape.
constexpr UsageEntry kEntries[] = {
    {"-seed N", "the seed"},
    {"-a-rather-long-option-form VALUE", "a text that stays whole on its line"},
    {"-escape", "a \\ and a -"},
};
const Usage kTestUsage = {
    .synopsis = "[options] DISK",
    .purpose = "Does what a test needs.",
    .heading = "Options",
    .entries = kEntries,
    .note = ".A note that begins with a dot.",
};

TEST(Usage, HelpTextPutsTheTextsInAColumn) {
  // The long option takes 34 characters with its indent, past the column where texts start, so its
  // text moves to a line of its own at that same column.
  EXPECT_EQ(HelpText("prog", kTestUsage),
            "Usage: prog [options] DISK\n"
            "Does what a test needs.\n"
            "Options:\n"
            "  -seed N                     the seed\n"
            "  -a-rather-long-option-form VALUE\n"
            "                              a text that stays whole on its line\n"
            "  -escape                     a \\ and a -\n"
            ".A note that begins with a dot.\n");
}

TEST(Usage, ManPageFillsTheTemplateFromTheSameTable) {
  const std::string page = manpage::ManPage(
      ".TH PROG 6 \"@DATE@\" \"Engine @VERSION@\"\n.SH SYNOPSIS\n@SYNOPSIS@\n"
      ".SH DESCRIPTION\n@PURPOSE@ Disks are in @OPENDISK@.\n.SH OPTIONS\n@ENTRIES@\n.SH END\n",
      {.program = "prog", .version = "1.2.3", .date = "2026-12-17", .openDisks = "/usr/d"},
      kTestUsage);
  // Backslashes become \e and minus signs \-, in the date too; entry texts gain a full stop, and
  // \& keeps the note's leading dot from being read as a roff request.
  EXPECT_EQ(page,
            ".TH PROG 6 \"2026\\-12\\-17\" \"Engine 1.2.3\"\n"
            ".SH SYNOPSIS\n.B prog\n[options] DISK\n"
            ".SH DESCRIPTION\nDoes what a test needs. Disks are in /usr/d.\n"
            ".SH OPTIONS\n"
            ".TP\n.B \\-seed N\nthe seed.\n"
            ".TP\n.B \\-a\\-rather\\-long\\-option\\-form VALUE\n"
            "a text that stays whole on its line.\n"
            ".TP\n.B \\-escape\na \\e and a \\-.\n"
            ".PP\n\\&.A note that begins with a dot.\n"
            ".SH END\n");
}

// Every program says its version and the commit it was built from, and prints its usage.
TEST(Usage, EveryProgramPrintsItsVersionAndHelp) {
  for (const char* name : {"halvorn", "halvorn-sim", "halvorn-disk", "mkdisk"}) {
    const std::string program = std::string(HALVORN_BIN_DIR) + "/" + name;
    const Outcome version = RunCommand("", program, "-version");
    EXPECT_EQ(version.status, 0) << name;
    // The pattern has to match the whole output: one line, whose commit is twelve hex digits,
    // perhaps with -dirty, or the word unknown.
    EXPECT_TRUE(std::regex_match(version.out,
                                 std::regex(std::string(name) + " " + HALVORN_PROJECT_VERSION +
                                            R"( \(commit ([0-9a-f]{12}(-dirty)?|unknown)\)\n)")))
        << version.out;
    const Outcome help = RunCommand("", program, "-help");
    EXPECT_EQ(help.status, 0) << name;
    EXPECT_TRUE(help.out.starts_with("Usage: " + program + " ") ||
                help.out.starts_with(std::string("Usage: ") + name + " "))
        << help.out;
    EXPECT_NE(help.out.find("-version"), std::string::npos) << name;
    if (std::string_view(name) == "halvorn") {
      // The keys, each with the pad's controls for the same, and then the pad's whole mapping.
      EXPECT_NE(help.out.find("Keys on the map"), std::string::npos);
      EXPECT_NE(help.out.find("  SPACE (X)"), std::string::npos);
      EXPECT_NE(help.out.find("  F1 (RS RIGHT)"), std::string::npos);
      EXPECT_NE(help.out.find("Gamepad"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace halvorn
