// Parsing and editing profile text. The same code runs on single bytes and on UTF-16 code
// units; offsets are kept into the original text so that a write changes only the code
// units it has to, and every other byte of the file stays as it was.
#include "settings/profile_text.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/utf16.h"

namespace bk::profile {
namespace {

template <class C>
using View = std::basic_string_view<C>;
template <class C>
using Str = std::basic_string<C>;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The white space the Windows profile functions trim: space, tab, the line breaks, vertical
// tab, form feed, and Ctrl+Z (the old end-of-file mark).
template <class C>
bool is_blank(C c) {
  return c == C(' ') || (c >= C('\t') && c <= C('\r')) || c == C('\x1A');
}

template <class C>
bool is_line_break(C c) {
  return c == C('\r') || c == C('\n');
}

template <class C>
View<C> trim(View<C> s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

template <class C>
C lower(C c) {
  return c >= C('A') && c <= C('Z') ? static_cast<C>(c - C('A') + C('a')) : c;
}

// Names end at a NUL, as the C strings Windows compares them as.
template <class C>
bool same_name(View<C> a, View<C> b) {
  a = a.substr(0, a.find(C('\0')));
  b = b.substr(0, b.find(C('\0')));
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](C x, C y) { return lower(x) == lower(y); });
}

// ASCII text in the code units of C.
template <class C>
Str<C> ascii(std::string_view s) {
  return Str<C>(s.begin(), s.end());
}

// One physical line: [begin, end) is its content, [end, next) its line end (may be empty).
// CR LF, a lone CR and a lone LF each end a line.
struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t next = 0;
};

template <class C>
Line line_at(View<C> text, std::size_t pos) {
  Line line{pos, pos, pos};
  while (line.end < text.size() && !is_line_break(text[line.end])) ++line.end;
  line.next = line.end;
  if (line.next < text.size()) {
    const bool crlf =
        text[line.next] == C('\r') && line.next + 1 < text.size() && text[line.next + 1] == C('\n');
    line.next += crlf ? 2 : 1;
  }
  return line;
}

// A line with blanks only is Blank. One that starts with "[" and has a "]" is a section
// header named by what lies between the "[" and the last "]". Any other line is a key: the
// name is what stands before the first "=", the value what follows it; a line without "="
// is a key without a value.
enum class Kind { Blank, Section, Key };

template <class C>
struct Parsed {
  Kind kind = Kind::Blank;
  View<C> name;
  bool has_value = false;
  std::size_t content_end = 0;  // end of the line's content without its trailing blanks
  std::size_t value_begin = 0;  // raw value with its blanks trimmed, quotes still on
  std::size_t value_end = 0;
};

template <class C>
Parsed<C> parse(View<C> text, const Line& line) {
  const View<C> s = text.substr(line.begin, line.end - line.begin);
  Parsed<C> out;
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && is_blank(s[b])) ++b;
  while (e > b && is_blank(s[e - 1])) --e;
  if (b == e) return out;
  const View<C> content = s.substr(b, e - b);
  out.content_end = line.begin + e;
  if (content.front() == C('[')) {
    const std::size_t close = content.rfind(C(']'));
    if (close != View<C>::npos) {
      out.kind = Kind::Section;
      out.name = trim(content.substr(1, close - 1));
      return out;
    }
  }
  out.kind = Kind::Key;
  const std::size_t eq = content.find(C('='));
  if (eq == View<C>::npos) {
    out.name = content;
    return out;
  }
  out.name = trim(content.substr(0, eq));
  out.has_value = true;
  std::size_t vb = b + eq + 1;
  while (vb < e && is_blank(s[vb])) ++vb;
  out.value_begin = line.begin + vb;
  out.value_end = line.begin + e;
  return out;
}

template <class C>
View<C> strip_quotes(View<C> v) {
  if (v.size() >= 2 && (v.front() == C('"') || v.front() == C('\'')) && v.back() == v.front()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

template <class C>
Str<C> cut_for_reading(View<C> v) {
  v = v.substr(0, kMaxValueLength);
  return Str<C>(v.substr(0, v.find(C('\0'))));
}

template <class C>
struct Found {
  bool section = false;
  bool at_start = false;    // no header: the lines before the first section header
  Line last_key;            // where a new key goes: the last "key=value" line, else the header
  std::optional<Line> key;  // the first matching key line within the section
  Parsed<C> parsed_key;
};

template <class C>
Found<C> find(View<C> text, std::size_t start, View<C> section, View<C> key) {
  section = trim(section.substr(0, section.find(C('\0'))));
  key = trim(key.substr(0, key.find(C('\0'))));
  Found<C> found;
  if (section.empty()) {
    found.section = true;
    found.at_start = true;
    found.last_key = {start, start, start};
  }
  for (std::size_t pos = start; pos < text.size();) {
    const Line line = line_at(text, pos);
    pos = line.next;
    const Parsed<C> parsed = parse(text, line);
    if (parsed.kind == Kind::Section) {
      // Only the first section of a name counts; a later one with the same name is ignored.
      if (found.section) break;
      if (same_name(parsed.name, section)) {
        found.section = true;
        found.last_key = line;
      }
    } else if (found.section && parsed.kind == Kind::Key) {
      if (same_name(parsed.name, key)) {
        found.key = line;
        found.parsed_key = parsed;
        break;
      }
      if (parsed.has_value) {
        found.last_key = line;
        found.at_start = false;
      }
    }
  }
  return found;
}

template <class C>
Str<C> line_end_of(View<C> text, View<C> fallback) {
  const std::size_t at = text.find_first_of(ascii<C>("\r\n"));
  if (at == View<C>::npos) return Str<C>(fallback);
  if (text[at] == C('\n')) return ascii<C>("\n");
  return ascii<C>(at + 1 < text.size() && text[at + 1] == C('\n') ? "\r\n" : "\r");
}

template <class C>
std::optional<Str<C>> find_value_in(View<C> text, std::size_t start, View<C> section, View<C> key) {
  const Found<C> found = find(text, start, section, key);
  if (!found.key || !found.parsed_key.has_value) return std::nullopt;
  const Parsed<C>& p = found.parsed_key;
  return cut_for_reading(strip_quotes(text.substr(p.value_begin, p.value_end - p.value_begin)));
}

template <class C>
void set_value_in(Str<C>& out, std::size_t start, View<C> section, View<C> key, View<C> value,
                  View<C> new_line_end) {
  section = trim(section);
  key = trim(key);
  const View<C> text(out);
  const Found<C> found = find(text, start, section, key);
  Str<C> eol = line_end_of(text, new_line_end);

  if (found.key) {
    const Parsed<C>& p = found.parsed_key;
    if (!p.has_value) {
      // "key" alone on its line becomes "key=value".
      out.replace(p.content_end, found.key->end - p.content_end, ascii<C>("=") + Str<C>(value));
      return;
    }
    const View<C> raw = text.substr(p.value_begin, p.value_end - p.value_begin);
    // Same value as far as a read can tell: keep the bytes, quotes and all.
    if (strip_quotes(raw) == strip_quotes(trim(value))) return;
    out.replace(p.value_begin, raw.size(), value);
    return;
  }

  const Str<C> key_line = Str<C>(key) + ascii<C>("=") + Str<C>(value);
  if (found.section) {
    const Line& after = found.last_key;
    if (found.at_start) {  // no header to follow: the first line of the file
      out.insert(after.begin, key_line + eol);
      return;
    }
    if (after.next == after.end) {  // the last line of a file without a final line end
      out.insert(after.end, eol + key_line + eol);
      return;
    }
    // A lone CR before an LF would merge with it into one line end.
    if (eol == ascii<C>("\r") && after.next < text.size() && text[after.next] == C('\n')) {
      eol = ascii<C>("\r\n");
    }
    out.insert(after.next, key_line + eol);
    return;
  }

  if (out.size() > start && !is_line_break(out.back())) out += eol;
  out += ascii<C>("[") + Str<C>(section) + ascii<C>("]") + eol + key_line + eol;
}

std::size_t bytes_start(std::string_view file) {
  return file.substr(0, kUtf8Bom.size()) == kUtf8Bom ? kUtf8Bom.size() : 0;
}

// UTF-16 code units after the byte-order mark; an odd last byte is left out.
std::u16string decode_utf16(std::string_view file, bool big_endian) {
  std::u16string units;
  units.reserve(file.size() / 2);
  for (std::size_t i = 2; i + 1 < file.size(); i += 2) {
    const auto first = static_cast<unsigned char>(file[i]);
    const auto second = static_cast<unsigned char>(file[i + 1]);
    units += static_cast<char16_t>(big_endian ? (first << 8) | second : (second << 8) | first);
  }
  return units;
}

// The byte-order mark, the code units and the odd last byte, if any, as they came.
std::string encode_utf16(std::string_view original, std::u16string_view units, bool big_endian) {
  std::string out(original.substr(0, 2));
  out.reserve(2 + units.size() * 2 + 1);
  for (const char16_t u : units) {
    const auto high = static_cast<char>(u >> 8);
    const auto low = static_cast<char>(u & 0xFF);
    out += big_endian ? high : low;
    out += big_endian ? low : high;
  }
  if (original.size() % 2 != 0) out += original.back();
  return out;
}

}  // namespace

Encoding encoding_of(std::string_view file) {
  if (file.substr(0, 2) == "\xFF\xFE") return Encoding::Utf16Le;
  if (file.substr(0, 2) == "\xFE\xFF") return Encoding::Utf16Be;
  return Encoding::Bytes;
}

std::optional<std::string> find_value(std::string_view file, std::string_view section,
                                      std::string_view key) {
  const Encoding encoding = encoding_of(file);
  if (encoding == Encoding::Bytes) return find_value_in(file, bytes_start(file), section, key);
  const std::u16string units = decode_utf16(file, encoding == Encoding::Utf16Be);
  const std::optional<std::u16string> value =
      find_value_in<char16_t>(units, 0, utf16_of(section), utf16_of(key));
  if (!value) return std::nullopt;
  return utf8_of(*value);
}

std::string read_back(std::string_view value, Encoding encoding) {
  if (encoding == Encoding::Bytes) return cut_for_reading(strip_quotes(trim(value)));
  const std::u16string units = utf16_of(value);
  return utf8_of(cut_for_reading(strip_quotes(trim(std::u16string_view(units)))));
}

bool can_store(std::string_view section, std::string_view key, std::string_view value) {
  constexpr std::string_view kBreaks("\r\n\0", 3);
  key = trim(key);
  return section.find_first_of(kBreaks) == std::string_view::npos &&
         key.find_first_of(kBreaks) == std::string_view::npos &&
         key.find('=') == std::string_view::npos && (key.empty() || key.front() != '[') &&
         value.find_first_of(kBreaks) == std::string_view::npos;
}

std::string set_value(std::string_view file, std::string_view section, std::string_view key,
                      std::string_view value, std::string_view new_line_end) {
  const Edit edit{std::string(section), std::string(key), std::string(value)};
  return set_values(file, {&edit, 1}, new_line_end);
}

std::string set_values(std::string_view file, std::span<const Edit> edits,
                       std::string_view new_line_end) {
  const Encoding encoding = encoding_of(file);
  if (encoding == Encoding::Bytes) {
    std::string out(file);
    for (const Edit& e : edits) {
      set_value_in<char>(out, bytes_start(file), e.section, e.key, e.value, new_line_end);
    }
    return out;
  }
  const bool big_endian = encoding == Encoding::Utf16Be;
  std::u16string units = decode_utf16(file, big_endian);
  const std::u16string line_end = utf16_of(new_line_end);
  for (const Edit& e : edits) {
    set_value_in<char16_t>(units, 0, utf16_of(e.section), utf16_of(e.key), utf16_of(e.value),
                           line_end);
  }
  return encode_utf16(file, units, big_endian);
}

}  // namespace bk::profile
