// Parsing and editing profile text. Offsets are kept into the original text so that a write
// changes only the bytes it has to.
#include "settings/profile_text.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace bk::profile {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}
bool is_line_break(char c) {
  return c == '\r' || c == '\n';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return lower(x) == lower(y); });
}

// One physical line: [begin, end) is its content, [end, next) its line end (may be empty).
struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t next = 0;
};

enum class Kind { Other, Section, Key };

struct Parsed {
  Kind kind = Kind::Other;
  std::string_view name;
  std::size_t value_begin = 0;  // raw value with its blanks trimmed, quotes still on
  std::size_t value_end = 0;
};

Line line_at(std::string_view text, std::size_t pos) {
  Line line{pos, pos, pos};
  while (line.end < text.size() && !is_line_break(text[line.end])) ++line.end;
  line.next = line.end;
  if (line.next < text.size()) {
    const bool crlf =
        text[line.next] == '\r' && line.next + 1 < text.size() && text[line.next + 1] == '\n';
    line.next += crlf ? 2 : 1;
  }
  return line;
}

std::size_t first_line_begin(std::string_view text) {
  return text.substr(0, kBom.size()) == kBom ? kBom.size() : 0;
}

Parsed parse(std::string_view text, const Line& line) {
  const std::string_view s = text.substr(line.begin, line.end - line.begin);
  Parsed out;
  std::size_t p = 0;
  while (p < s.size() && is_blank(s[p])) ++p;
  if (p < s.size() && s[p] == '[') {
    // Anything after the closing bracket is ignored; no bracket means no section.
    const std::size_t close = s.find(']', p + 1);
    if (close != std::string_view::npos) {
      out.kind = Kind::Section;
      out.name = trim(s.substr(p + 1, close - p - 1));
    }
    return out;
  }
  const std::size_t eq = s.find('=');
  if (eq == std::string_view::npos) return out;
  out.name = trim(s.substr(0, eq));
  if (out.name.empty()) return out;
  out.kind = Kind::Key;
  std::size_t vb = eq + 1;
  std::size_t ve = s.size();
  while (ve > vb && is_blank(s[ve - 1])) --ve;
  while (vb < ve && is_blank(s[vb])) ++vb;
  out.value_begin = line.begin + vb;
  out.value_end = line.begin + ve;
  return out;
}

std::string_view strip_quotes(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

std::string cut_for_reading(std::string_view v) {
  v = v.substr(0, kMaxValueLength);
  return std::string(v.substr(0, v.find('\0')));
}

struct Found {
  std::optional<Line> header;
  std::optional<Line> key;  // the first matching key line within the section
  Line last_key;            // where a new key goes: the last key line, else the header
  Parsed parsed_key;
};

Found find(std::string_view text, std::string_view section, std::string_view key) {
  section = trim(section);
  key = trim(key);
  Found found;
  for (std::size_t pos = first_line_begin(text); pos < text.size();) {
    const Line line = line_at(text, pos);
    pos = line.next;
    const Parsed parsed = parse(text, line);
    if (parsed.kind == Kind::Section) {
      // Only the first section of a name counts; a later one with the same name is ignored.
      if (found.header) break;
      if (same_name(parsed.name, section)) {
        found.header = line;
        found.last_key = line;
      }
    } else if (found.header && parsed.kind == Kind::Key) {
      if (same_name(parsed.name, key)) {
        found.key = line;
        found.parsed_key = parsed;
        break;
      }
      found.last_key = line;
    }
  }
  return found;
}

std::string_view line_end_of(std::string_view text, std::string_view fallback) {
  const std::size_t at = text.find_first_of("\r\n");
  if (at == std::string_view::npos) return fallback;
  if (text[at] == '\n') return "\n";
  return at + 1 < text.size() && text[at + 1] == '\n' ? "\r\n" : "\r";
}

}  // namespace

std::optional<std::string> find_value(std::string_view text, std::string_view section,
                                      std::string_view key) {
  const Found found = find(text, section, key);
  if (!found.key) return std::nullopt;
  const Parsed& p = found.parsed_key;
  return cut_for_reading(strip_quotes(text.substr(p.value_begin, p.value_end - p.value_begin)));
}

std::string read_back(std::string_view value) {
  return cut_for_reading(strip_quotes(trim(value)));
}

bool can_store(std::string_view section, std::string_view key, std::string_view value) {
  constexpr std::string_view kBreaks("\r\n\0", 3);
  section = trim(section);
  key = trim(key);
  return section.find_first_of(kBreaks) == std::string_view::npos &&
         section.find(']') == std::string_view::npos && !key.empty() && key.front() != '[' &&
         key.find_first_of(kBreaks) == std::string_view::npos &&
         key.find('=') == std::string_view::npos &&
         value.find_first_of(kBreaks) == std::string_view::npos;
}

std::string set_value(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view value, std::string_view new_line_end) {
  section = trim(section);
  key = trim(key);
  const Found found = find(text, section, key);
  std::string eol(line_end_of(text, new_line_end));
  std::string out(text);

  if (found.key) {
    const Parsed& p = found.parsed_key;
    const std::string_view raw = text.substr(p.value_begin, p.value_end - p.value_begin);
    // Same value as far as a read can tell: keep the bytes, quotes and all.
    if (strip_quotes(raw) == strip_quotes(trim(value))) return out;
    out.replace(p.value_begin, raw.size(), value);
    return out;
  }

  const std::string key_line = std::string(key) + "=" + std::string(value);
  if (found.header) {
    const Line& after = found.last_key;
    if (after.next == after.end) {  // the last line of a file without a final line end
      out.insert(after.end, eol + key_line + eol);
      return out;
    }
    // A lone CR before an LF would merge with it into one line end.
    if (eol == "\r" && after.next < text.size() && text[after.next] == '\n') eol = "\r\n";
    out.insert(after.next, key_line + eol);
    return out;
  }

  if (text.size() > first_line_begin(text) && !is_line_break(text.back())) out += eol;
  out += "[" + std::string(section) + "]" + eol + key_line + eol;
  return out;
}

}  // namespace bk::profile
