// The settings file's code on Windows, for the Wine tests.
//
//   profile_tool diff [--random COUNT SEED] [FILE...]
//     Reads and writes each file (and COUNT generated ones) both with Windows' own
//     GetPrivateProfileStringA/WritePrivateProfileStringA and with ProfileFile, and lists
//     every answer that differs. Exit status 1 when any does.
//   profile_tool read PATH SECTION KEY    ProfileFile's answer, "<default>" when none
//   profile_tool save PATH a|b            one save of the eighteen profile keys (set-up a or
//                                         b), then "saved" or the error's text
//
// Paths and names are UTF-8 (taken from the wide command line); FILEs' answers are compared
// in the ANSI code page, as the "A" functions give them.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/utf16.h"
#include "settings/profile_file.h"
#include "settings/profile_keys.h"
#include "settings/profile_text.h"

namespace {

using bk::ProfileFile;
using bk::profile::Encoding;

// Passed as the default to both readers, so a missing key gives the same text from each; our_read
// skips code page conversion for it.
constexpr std::string_view kDefault = "<default>";

// The wide command line as UTF-8 strings, the program's name first; LocalFree releases the array
// CommandLineToArgvW allocates.
std::vector<std::string> arguments() {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(bk::utf8_of(std::wstring_view(wide[i])));
  LocalFree(wide);
  return out;
}

// Keeps printable ASCII other than backslash and writes every other byte as \xNN, so a backslash
// in a report always starts an escape: "a\tb" becomes "a\x09b".
std::string escaped(std::string_view s) {
  std::string out;
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += ch;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

// Reads the whole file as bytes through its wide path, so UTF-8 names work; a file that cannot be
// opened gives an empty string.
std::string slurp(const std::string& path) {
  std::ifstream in(bk::wide_of(path).c_str(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void spit(const std::string& path, const std::string& bytes) {
  std::ofstream(bk::wide_of(path).c_str(), std::ios::binary | std::ios::trunc) << bytes;
}

// UTF-8 text in the ANSI code page, as an "A" function returns it.
std::string ansi_of(std::string_view utf8) {
  const std::wstring wide = bk::wide_of(utf8);
  // Empty text returns here, before WideCharToMultiByte is asked to convert a length of zero.
  if (wide.empty()) return {};
  // The first call only measures the result; the second fills a string of that size.
  const int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr,
                      nullptr);
  return out;
}

// Wine rewrites a whole file from what it read, and drops the header of a section named ""
// ("[]"), so that section's keys move into the one before. Windows edits the file in place,
// as we do; after a write, such a file is compared only as we left it.
bool has_empty_section_header(std::string_view file) {
  // NUL bytes are dropped first, so the ASCII text of a UTF-16 file reads as single-byte lines.
  std::string text;
  for (const char c : file) {
    if (c != '\0') text += c;
  }
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    std::string_view line = std::string_view(text).substr(pos, end - pos);
    // Blanks are space, tab through carriage return, and 0x1A; they are skipped before the '[' and
    // at the start of the name.
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == '\x1A'; };
    while (!line.empty() && blank(line.front())) line.remove_prefix(1);
    // The name ends at the last ']' on the line: "[ \t]" counts as empty, while "[]]" has the name
    // "]" and does not.
    const std::size_t close = line.rfind(']');
    if (line.starts_with('[') && close != std::string_view::npos) {
      std::string_view name = line.substr(1, close - 1);
      while (!name.empty() && blank(name.front())) name.remove_prefix(1);
      if (name.empty() || std::all_of(name.begin(), name.end(), blank)) return true;
    }
    // A "\r\n" leaves an empty line between its two characters, which matches nothing.
    pos = end + 1;
  }
  return false;
}

// True for any encoding that encoding_of tells apart from plain bytes, or for a UTF-8 byte order
// mark; such a file's answers from the "A" functions come through the ANSI code page.
bool decoded_by_windows(std::string_view file) {
  return bk::profile::encoding_of(file) != Encoding::Bytes || file.starts_with("\xEF\xBB\xBF");
}

std::string windows_read(const std::string& path, const std::string& section,
                         const std::string& key) {
  // n is the count of characters copied, without the terminator.
  char buf[2048];
  const DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), kDefault.data(), buf,
                                           sizeof buf, path.c_str());
  return std::string(buf, n);
}

std::string our_read(const std::string& path, const std::string& section, const std::string& key,
                     bool decoded) {
  // A new ProfileFile for each read, so each answer comes from the file as it is on disk now.
  const std::string value = ProfileFile(path).read_string(section, key, kDefault);
  return decoded && value != kDefault ? ansi_of(value) : value;
}

struct Query {
  std::string section, key;
};

// Every profile key, then odd queries: an empty key, an empty section, section names holding
// brackets, and a section and key padded with blanks and 0x1A and in upper case, so both readers'
// trimming and case folding are compared.
std::vector<Query> queries() {
  std::vector<Query> out;
  for (const bk::ProfileKey& k : bk::kProfileKeys) out.push_back({k.section, k.key});
  out.push_back({"interval", ""});
  out.push_back({"", "cp_on"});
  out.push_back({"interval]", "cp_int"});
  out.push_back({"a [b] c", "x"});
  out.push_back({" \v INTERVAL\f",
                 "\x1A"
                 "cp_int\t"});
  return out;
}

// Deterministic pseudo-random numbers (xorshift64).
class Random {
 public:
  // The same seed always gives the same sequence, so a random file that differs can be made again
  // from COUNT and SEED.
  explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  std::uint64_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
  bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }
  template <class T, std::size_t N>
  const T& pick(const T (&items)[N]) {
    return items[below(N)];
  }

 private:
  std::uint64_t state_;
};

// Includes "" and names with brackets, the same ones queries asks for, so random files hold
// sections those queries reach.
const char* const kSections[] = {
    "key activation", "cp_hp_mp", "interval", "colors", "coordinate_system",
    "interval]",      "a [b] c",  "",         "x"};
const char* const kKeyNames[] = {"button_1", "cp_on",  "hp_on",   "cp_int", "hp_int", "mp_int",
                                 "cp_color", "cp_lvl", "mp_left", "x",      ""};
const char* const kValues[] = {"",
                               "300",
                               "true",
                               "0x50",
                               "\"q\"",
                               "'a'",
                               "\"",
                               "a=b",
                               "-1",
                               "80px",
                               "\x1A"
                               "5",
                               "1 2",
                               "[70]",
                               "\xE9t\xE9"};
// "" appears twice, so two of the eight picks give no blank.
const char* const kBlanks[] = {"", "", " ", "\t", "\v", "\f", "\x1A", "  "};
// Besides the usual three, "\n\r" and "\r\r\n" test how each reader splits odd line ends.
const char* const kLineEnds[] = {"\n", "\r\n", "\r", "\n\r", "\r\r\n"};

std::string mixed_case(Random& r, std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z' && r.chance(15)) c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

std::string blanks(Random& r) {
  // One pick, then a second in 20 percent of calls, so runs of up to two blanks occur.
  return std::string(r.pick(kBlanks)) + (r.chance(20) ? r.pick(kBlanks) : "");
}

std::string random_line(Random& r) {
  const std::string key = mixed_case(r, r.pick(kKeyNames));
  // Out of 100: 0-21 a section header, 22-59 key=value, 60-69 a key alone, 70-74 a value with no
  // key, 75-84 blanks only, 85-89 a comment, 90-99 junk bytes.
  const std::size_t kind = r.below(100);
  if (kind < 22) {
    const char* const tails[] = {"", "", "]", " ; x", "x]", " [y]", "\v"};
    std::string line = blanks(r) + "[" + blanks(r) + mixed_case(r, r.pick(kSections)) + blanks(r);
    // In 6 percent of headers the ']' is left out, and the tail may add text or another ']' after
    // it.
    if (!r.chance(6)) line += "]";
    return line + r.pick(tails);
  }
  if (kind < 60) {
    return blanks(r) + key + blanks(r) + "=" + blanks(r) + r.pick(kValues) + blanks(r);
  }
  if (kind < 70) return blanks(r) + key + blanks(r);
  if (kind < 75) return "=" + std::string(r.pick(kValues));
  if (kind < 85) return blanks(r);
  if (kind < 90) return "; " + key + "=1";
  const char junk[] = {'\0', '\x01', '\x7F', '\x80', '\xFF', '[', ']', '=', '"', '\'', 'a'};
  std::string line;
  // Up to five bytes drawn from the array, NUL and high bytes included; sizeof counts its 11
  // characters, as it holds no terminator.
  for (std::size_t n = r.below(6); n > 0; --n) line += junk[r.below(sizeof junk)];
  return line;
}

// Widens each byte to UTF-16 with a zero high byte, after the matching byte order mark: "a" gives
// FF FE 61 00, or FE FF 00 61 big-endian.
std::string widened(std::string_view bytes, bool big_endian) {
  std::string out = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char c : bytes) {
    out += big_endian ? '\0' : c;
    out += big_endian ? c : '\0';
  }
  return out;
}

std::string random_file(Random& r) {
  std::string text;
  const char* eol = r.pick(kLineEnds);
  for (std::size_t n = r.below(14); n > 0; --n) {
    if (r.chance(15)) eol = r.pick(kLineEnds);
    text += random_line(r) + eol;
  }
  // In 30 percent of non-empty files the last byte goes, cutting the final line end, or half of a
  // "\r\n".
  if (!text.empty() && r.chance(30)) text.resize(text.size() - 1);
  // Out of 100: 0-59 plain bytes, 60-69 UTF-8 with a byte order mark, 70-84 UTF-16 little-endian,
  // 85-99 big-endian.
  const std::size_t encoding = r.below(100);
  if (encoding < 60) return text;
  // Decoded files carry ASCII only: other characters come back through the code page.
  for (char& c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) c = '?';
  }
  if (encoding < 70) return "\xEF\xBB\xBF" + text;
  return widened(text, encoding >= 85);
}

struct Write {
  std::string section, key, value;
};

// One or two writes, each to a real profile key in mixed case; 10 percent each empty the key, move
// it to section "interval]", or pad the key with blanks.
std::vector<Write> random_writes(Random& r) {
  std::vector<Write> out;
  const char* const values[] = {"1000", "true",  "-5",  "mp_kod1", "",
                                " 7 ",  "\"q\"", "x=y", "'it's'"};
  for (std::size_t n = 1 + r.below(2); n > 0; --n) {
    const bk::ProfileKey& k = bk::kProfileKeys[r.below(std::size(bk::kProfileKeys))];
    Write w{mixed_case(r, k.section), mixed_case(r, k.key), r.pick(values)};
    if (r.chance(10)) w.key = "";
    if (r.chance(10)) w.section = "interval]";
    if (r.chance(10)) w.key = blanks(r) + w.key + blanks(r);
    out.push_back(w);
  }
  return out;
}

// Checks one file at a time: every query read by Windows and by ProfileFile, then each write made
// by both and read back. Only files with a difference are printed; the counts feed finish.
class Differ {
 public:
  explicit Differ(std::string folder) : folder_(std::move(folder)) {}

  void check(const std::string& name, const std::string& bytes, const std::vector<Write>& writes) {
    ++files_;
    const std::string path = fresh_path();
    spit(path, bytes);
    // Decided from the original bytes: our answers go through the code page only when Windows
    // decodes this file.
    const bool decoded = decoded_by_windows(bytes);
    std::vector<std::string> report;
    for (const Query& q : queries_) {
      ++queries_run_;
      const std::string windows = windows_read(path, q.section, q.key);
      const std::string ours = our_read(path, q.section, q.key, decoded);
      if (windows != ours) {
        report.push_back("read " + escaped(q.section) + "/" + escaped(q.key) + ": windows [" +
                         escaped(windows) + "], ours [" + escaped(ours) + "]");
      }
    }
    const bool wine_rewrites_badly = has_empty_section_header(bytes);
    for (const Write& w : writes) {
      // Fresh copies for every write, so the writes never pile up in one file.
      const std::string theirs = fresh_path();
      const std::string mine = fresh_path();
      spit(theirs, bytes);
      spit(mine, bytes);
      const bool windows_ok = WritePrivateProfileStringA(w.section.c_str(), w.key.c_str(),
                                                         w.value.c_str(), theirs.c_str()) != 0;
      // With all three parameters null, Windows flushes its cached copy of the file, so the reads
      // below see what reached the disk.
      WritePrivateProfileStringA(nullptr, nullptr, nullptr, theirs.c_str());
      bool ours_ok = true;
      try {
        // Our write uses CRLF line ends; an Error thrown counts as a refusal.
        ProfileFile(mine, bk::LineEnd::CrLf).write_string(w.section, w.key, w.value);
      } catch (const bk::Error&) {
        ours_ok = false;
      }
      const std::string what =
          "write " + escaped(w.section) + "/" + escaped(w.key) + "=" + escaped(w.value);
      // When only one side refuses, the files differ by construction and are not read back.
      if (windows_ok != ours_ok) {
        report.push_back(what + ": windows " + (windows_ok ? "wrote" : "refused") + ", ours " +
                         (ours_ok ? "wrote" : "refused"));
        continue;
      }
      // a is Windows on its own file, b Windows on ours, c ours on ours: a against b checks what
      // we write, excused for files with a "[]" header, and b against c checks how we read our own
      // file.
      for (const Query& q : queries_) {
        ++queries_run_;
        const std::string a = windows_read(theirs, q.section, q.key);
        const std::string b = windows_read(mine, q.section, q.key);
        // decoded is measured on the file as written, not on the original bytes.
        const std::string c = our_read(mine, q.section, q.key, decoded_by_windows(slurp(mine)));
        if ((a != b && !wine_rewrites_badly) || b != c) {
          report.push_back(what + ", then read " + escaped(q.section) + "/" + escaped(q.key) +
                           ": windows [" + escaped(a) + "], windows on ours [" + escaped(b) +
                           "], ours [" + escaped(c) + "]");
        }
      }
    }
    if (report.empty()) return;
    ++differing_;
    std::printf("== %s: [%s]\n", name.c_str(), escaped(bytes).c_str());
    for (const std::string& line : report) std::printf("  %s\n", line.c_str());
  }

  int finish() const {
    std::printf("%d files, %d queries, %d files differ\n", files_, queries_run_, differing_);
    return differing_ == 0 ? 0 : 1;
  }

 private:
  // Numbered within the run, so no case reuses an earlier case's file.
  std::string fresh_path() { return folder_ + "\\case" + std::to_string(counter_++) + ".ini"; }

  std::string folder_;
  std::vector<Query> queries_ = queries();
  int counter_ = 0;
  int files_ = 0;
  int queries_run_ = 0;
  int differing_ = 0;
};

std::string current_folder() {
  wchar_t buf[MAX_PATH];
  const DWORD n = GetCurrentDirectoryW(MAX_PATH, buf);
  return bk::utf8_of(std::wstring_view(buf, n));
}

// args[0] is the program and args[1] "diff", so files start at 2. "--random" takes the next two
// arguments; with fewer than two after it, it is read as a file name. Named files get the three
// standard writes.
int diff(const std::vector<std::string>& args) {
  Differ differ(current_folder());
  const std::vector<Write> standard = {{"interval", "hp_int", "1000"},
                                       {"cp_hp_mp", "cp_on", "true"},
                                       {"colors", "mp_color", "mp_kod1"}};
  for (std::size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "--random" && i + 2 < args.size()) {
      const int count = std::stoi(args[i + 1]);
      Random r(std::stoull(args[i + 2]));
      for (int n = 0; n < count; ++n) {
        const std::string bytes = random_file(r);
        differ.check("random " + std::to_string(n), bytes, random_writes(r));
      }
      i += 2;
      continue;
    }
    differ.check(args[i], slurp(args[i]), standard);
  }
  return differ.finish();
}

// Eighteen keys in one ProfileWrites batch applied by a single write: three booleans, all true for
// a and false for b, and fifteen integers numbered 1 to 15 for a and -1 to -15 for b, so mp_int
// gets 3 or -3.
void save(ProfileFile& file, bool first) {
  bk::ProfileWrites w;
  const char* on[] = {"cp_on", "hp_on", "mp_on"};
  for (const char* key : on) w.write_string("cp_hp_mp", key, first ? "true" : "false");
  const char* numbers[][2] = {{"interval", "cp_int"},           {"interval", "hp_int"},
                              {"interval", "mp_int"},           {"colors", "cp_color"},
                              {"colors", "hp_color"},           {"colors", "mp_color"},
                              {"coordinate_system", "cp_lvl"},  {"coordinate_system", "hp_lvl"},
                              {"coordinate_system", "mp_lvl"},  {"coordinate_system", "cp_top"},
                              {"coordinate_system", "cp_left"}, {"coordinate_system", "hp_top"},
                              {"coordinate_system", "hp_left"}, {"coordinate_system", "mp_top"},
                              {"coordinate_system", "mp_left"}};
  int n = 0;
  for (const auto& [section, key] : numbers) w.write_integer(section, key, first ? ++n : -(++n));
  file.write(w);
}

}  // namespace

// A wrong command or argument count falls through to the usage text and exit status 2.
int main() {
  const std::vector<std::string> args = arguments();
  const std::string command = args.size() > 1 ? args[1] : "";
  if (command == "diff") return diff(args);
  if (command == "read" && args.size() == 5) {
    std::printf("%s\n", ProfileFile(args[2]).read_string(args[3], args[4], kDefault).c_str());
    return 0;
  }
  if (command == "save" && args.size() == 4) {
    ProfileFile file(args[2]);
    // A save that throws prints the error's text and exits with 1, so a test can tell it from
    // "saved".
    try {
      save(file, args[3] == "a");
    } catch (const bk::Error& e) {
      std::printf("%s\n", e.what());
      return 1;
    }
    std::printf("saved\n");
    return 0;
  }
  std::fprintf(stderr,
               "usage: profile_tool diff [--random COUNT SEED] [FILE...]\n"
               "       profile_tool read PATH SECTION KEY\n"
               "       profile_tool save PATH a|b\n");
  return 2;
}
