#include "man_page.h"

#include <fmt/format.h>

#include <algorithm>

namespace halvorn::manpage {

namespace {

// TEXT as roff input: backslashes and minus signs escaped, and a line that would begin with a
// control character made plain text.
std::string Roff(std::string_view text) {
  std::string out;
  if (text.starts_with('.') || text.starts_with('\'')) out = "\\&";
  for (char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  return out;
}

std::string Entries(const Usage& usage) {
  std::string out;
  for (const UsageEntry& entry : usage.entries) {
    out += fmt::format(".TP\n.B {}\n{}.\n", Roff(entry.form), Roff(entry.text));
  }
  if (!usage.note.empty()) out += fmt::format(".PP\n{}\n", Roff(usage.note));
  return out;
}

// Lines as they are written, each escaped.
std::string Preformatted(std::string_view text) {
  std::string out = ".nf\n";
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    out += Roff(text.substr(start, end - start)) + "\n";
    start = end + 1;
  }
  return out + ".fi\n";
}

void ReplaceAll(std::string& text, std::string_view mark, const std::string& with) {
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
    text.replace(at, mark.size(), with);
    at += with.size();
  }
}

}  // namespace

std::string ManPage(std::string_view pageTemplate, const PageFacts& facts, const Usage& usage) {
  std::string page(pageTemplate);
  ReplaceAll(page, "@SYNOPSIS@",
             fmt::format(".B {}\n{}", Roff(facts.program), Roff(usage.synopsis)));
  ReplaceAll(page, "@PURPOSE@", Roff(usage.purpose));
  // The entries end with a line break of their own.
  ReplaceAll(page, "@ENTRIES@\n", Entries(usage));
  ReplaceAll(page, "@VERSION@", Roff(facts.version));
  ReplaceAll(page, "@DATE@", Roff(facts.date));
  ReplaceAll(page, "@OPENDISK@", Roff(facts.openDisks));
  ReplaceAll(page, "@CONTROLS@\n", Preformatted(facts.controls));
  ReplaceAll(page, "@KEYS@\n", Preformatted(facts.keys));
  return page;
}

}  // namespace halvorn::manpage
