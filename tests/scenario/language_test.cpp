// The English face: [options] language=en shows the English set of the
// pictures with words and says our own messages in English; everything else,
// the keys pressed, the screen read, the sounds and the files, is the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "resources/picture_list.h"
#include "support/harness.h"

namespace bk::test {
namespace {

constexpr Color kFullHp = rgb(200, 30, 40);
constexpr Color kDrained = rgb(35, 35, 35);
constexpr Rect kGameRect{100, 50, 900, 650};

// HP on, its strip over the game.
std::string profile(const std::string& options) {
  return "[cp_hp_mp]\ncp_on=false\nhp_on=true\nmp_on=false\n"
         "[interval]\ncp_int=300\nhp_int=300\nmp_int=1000\n"
         "[colors]\nhp_color=" +
         colour_text(kFullHp) + "\n[coordinate_system]\nhp_lvl=80\nhp_top=100\nhp_left=100\n" +
         options;
}

// A picture straight from the embedded files, not through the program's resources.
Bitmap embedded(const std::string& name) {
  const EmbeddedFile* f = find_embedded_picture(name, 1);
  return f ? decode_embedded(*f).value_or(Bitmap{}) : Bitmap{};
}

// The pixels within `area` (picture coordinates) of picture control `c` that
// its form's frame does not show as `art` blended over `under`, a picture
// whose left edge lies at `under_left` on the form. With no `under` (a picture
// over another that the test does not follow), only art's opaque pixels count.
int wrong_pixels(const Harness& h, const Control& c, const Bitmap& art, const Bitmap& under,
                 Rect area, int under_left = 0) {
  const Bitmap& frame = h.desk.window(c.form().handle())->frame;
  const Point o = c.origin();
  int wrong = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (under.empty() && alpha_of_argb(art.at(x, y)) != 255) continue;
      const Argb below = under.empty() ? 0 : under.at(o.x + x - under_left, o.y + y);
      wrong += frame.at(o.x + x, o.y + y) != blend_over(below, art.at(x, y));
    }
  }
  return wrong;
}

Rect whole(const Bitmap& b) {
  return {0, 0, b.width, b.height};
}

struct Face {
  const char* what;
  std::string options;  // config.ini's [options] section
  std::string folder;   // of the pictures with words expected
};

TEST(Language, EveryPictureWithWordsComesFromTheChosenSet) {
  const Face faces[] = {
      {"no option", "", ""},
      {"ru", "[options]\nlanguage=ru\n", ""},
      {"an unknown language", "[options]\nlanguage=de\n", ""},
      {"en", "[options]\nlanguage=en\n", "en/"},
      {"EN", "[Options]\nLanguage=EN\n", "en/"},
  };
  for (const Face& face : faces) {
    SCOPED_TRACE(face.what);
    Harness h(Options::with_config(profile(face.options)));
    const auto art = [&](const char* name) { return embedded(face.folder + name); };
    TForm4& p = h.panel();
    const Bitmap fon = embedded("fon");

    // The start-up logo, above the moving block.
    EXPECT_EQ(wrong_pixels(h, p.Image8, art("logo"), fon, {0, 0, 202, 60}), 0);
    h.skip_logo();
    // Whole pictures, and of the bottom strip the part over the background
    // alone: each button overlaps its neighbours by 11 columns.
    EXPECT_EQ(wrong_pixels(h, p.cp300, art("cp300"), fon, whole(art("cp300"))), 0);
    EXPECT_EQ(wrong_pixels(h, p.hp300, art("hp300"), fon, whole(art("hp300"))), 0);
    EXPECT_EQ(wrong_pixels(h, p.mp1000, art("mp1000"), fon, whole(art("mp1000"))), 0);
    EXPECT_EQ(wrong_pixels(h, p.Image1, art("help"), fon, {0, 0, 60, 19}), 0);
    EXPECT_EQ(wrong_pixels(h, p.Image3, art("paused"), fon, {11, 0, 60, 19}), 0);
    EXPECT_EQ(wrong_pixels(h, p.Image5, art("link"), fon, {11, 0, 71, 19}), 0);
    // The background and the switches carry no words: the same for everyone.
    EXPECT_EQ(wrong_pixels(h, p.cp_no_ch, embedded("switch_off"), fon, {0, 0, 18, 18}), 0);
    EXPECT_EQ(wrong_pixels(h, p.fon, fon, fon, {0, 0, 202, 10}), 0);

    // The highlighted copies lie over their plain pictures.
    h.hover(p.Image1);
    EXPECT_EQ(wrong_pixels(h, p.Image2, art("help_hot"), {}, {0, 0, 60, 19}), 0);
    h.hover(p.Image5);
    EXPECT_EQ(wrong_pixels(h, p.Image6, art("link_hot"), {}, {11, 0, 71, 19}), 0);
    h.desk.press_key(kVkTab);
    EXPECT_EQ(wrong_pixels(h, p.Image4, art("active"), fon, {11, 0, 60, 19}), 0);

    // The notices.
    h.desk.fill_desktop(0, 0, 1920, 1080, kFullHp);
    const WindowId game = h.desk.add_external_window("GameClass", kGameRect);
    h.desk.set_foreground(game);
    TForm6& notice = *h.p.Form6;
    h.desk.press_key(kVkS, kModControl);
    ASSERT_TRUE(notice.visible());
    EXPECT_EQ(wrong_pixels(h, notice.Image1, art("notice_saved"), fon, {0, 0, 162, 60}), 0);
    h.desk.advance(700);
    h.desk.press_key(kVkL, kModControl);
    ASSERT_TRUE(notice.visible());
    EXPECT_EQ(wrong_pixels(h, notice.Image2, art("notice_loaded"), fon, {0, 0, 162, 60}), 0);
    h.desk.advance(700);

    // The help sheet and its links, over the sheet's columns from 24 on; each
    // link's top three rows lie over the one above.
    h.hover(p.Image1);
    h.click(p.Image2);
    TForm5& info = *h.p.Form5;
    ASSERT_TRUE(info.visible());
    const Bitmap sheet = art("sheet");
    EXPECT_EQ(wrong_pixels(h, info.Image1, sheet, sheet, {24, 0, 560, 290}, -24), 0);
    EXPECT_EQ(wrong_pixels(h, info.Image3, art("site"), sheet, {0, 0, 109, 32}, -24), 0);
    EXPECT_EQ(wrong_pixels(h, info.Image4, art("vk"), sheet, {0, 3, 109, 32}, -24), 0);
    EXPECT_EQ(wrong_pixels(h, info.Image5, art("author"), sheet, {0, 3, 109, 35}, -24), 0);
  }
}

// One session: the game found, monitoring on, a bar drained, a save and a
// load, and at last a game that runs elevated. Its logs, and its message texts.
struct Session {
  std::string log;
  std::vector<std::string> texts;
  std::string saved;
};

Session run_session(const std::string& options) {
  Harness h(Options::with_config(profile(options)));
  h.skip_logo();
  h.desk.fill_desktop(0, 0, 1920, 1080, kFullHp);
  const WindowId game = h.desk.add_external_window("GameClass", kGameRect);
  h.desk.set_foreground(game);
  h.desk.press_key(kVkL, kModControl);
  h.desk.advance(700);
  h.desk.press_key(kVkTab);
  const Point s = h.p.monitor->channel(kHP).bar.sample_point();
  h.desk.fill_desktop(s.x, s.y, 1, 1, kDrained);
  h.desk.advance(2000);
  h.desk.press_key(kVkS, kModControl);
  h.desk.advance(1000);
  h.desk.set_elevated(game, true);
  h.desk.press_key(kVkL, kModControl);  // found again, elevated now
  h.desk.advance(2000);

  Session out;
  std::ostringstream log;
  for (const auto& k : h.desk.key_events()) log << "key " << k.time << " " << k.vk << k.up << "\n";
  for (const auto& r : h.desk.read_log())
    log << "read " << r.time << " " << r.points.size() << "\n";
  for (const auto& c : h.desk.sounds())
    log << "sound " << c.time << " " << std::filesystem::path(c.path).filename() << "\n";
  for (const auto& b : h.desk.message_boxes()) {
    log << "box " << b.time << " " << b.title << "\n";
    out.texts.push_back(b.text);
  }
  out.log = log.str();
  out.saved = h.read_config();
  return out;
}

TEST(Language, EnglishChangesOurWordsAndNothingElse) {
  const Session ru = run_session("[options]\nlanguage=ru\n");
  const Session en = run_session("[options]\nlanguage=en\n");
  EXPECT_NE(ru.log.find("key"), std::string::npos) << "potions were pressed";
  EXPECT_EQ(en.log, ru.log);
  // The save keeps the [options] section as it found it.
  std::string saved = en.saved;
  saved.replace(saved.find("language=en"), 11, "language=ru");
  EXPECT_EQ(saved, ru.saved);
  // Our own message, in each language.
  ASSERT_EQ(ru.texts.size(), 1u);
  ASSERT_EQ(en.texts.size(), 1u);
  EXPECT_NE(en.texts[0].find("Start Barkeep as administrator too."), std::string::npos);
  EXPECT_NE(ru.texts[0].find("Запустите Barkeep тоже от имени администратора."), std::string::npos);
}

TEST(Language, TheSystemsOwnTextsStayAsTheyAre) {
  // A sound device's errors at start, in the same words whatever the language.
  const auto texts = [](const char* options) {
    Options o = Options::without_sounds();
    o.config = profile(options);
    Harness h(o);
    std::vector<std::string> out;
    for (const auto& b : h.desk.message_boxes()) out.push_back(b.title + ": " + b.text);
    return out;
  };
  const std::vector<std::string> ru = texts("[options]\nlanguage=ru\n");
  ASSERT_FALSE(ru.empty());
  EXPECT_EQ(texts("[options]\nlanguage=en\n"), ru);
}

}  // namespace
}  // namespace bk::test
