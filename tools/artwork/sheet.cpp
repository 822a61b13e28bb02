// The info window's instruction sheet: set-up steps on the left, saving and loading
// on the right, product and credit at the foot. The window shows sheet columns 24..810
// and rows 0..493; the right column leaves room for the link pictures (x 568..676,
// rows 296..394) and the close picture (x 792..807, rows 16..31).
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "credits.h"
#include "pictures.h"
#include "sheet_drawings.h"
#include "style.h"
#include "words.h"

namespace art {
namespace {

constexpr int kWidth = 814;
constexpr int kHeight = 499;
constexpr int kVisibleHeight = 494;

const Font kBodyFont{kSansRegular, 13};
const Font kNumberFont{kSans, 13};

// A column of text: texts go to the text layer (drawn later with a shadow), pictures
// straight onto the sheet; `y` is where the next block starts.
struct Column {
  Canvas& sheet;
  Canvas& text;
  double x;
  double width;
  double y;

  double paragraph(const std::string& markup, double indent = 0, double gap = 5) {
    TextLayout t(kBodyFont, markup, true);
    t.wrap(width - indent);
    set_colour(text.cr(), kBody);
    t.draw(text.cr(), x + indent, y);
    const double h = t.logical().h;
    y += h + gap;
    return h;
  }

  void number(int n) { draw_text(text.cr(), kNumberFont, std::to_string(n) + ".", x, y, kGold); }

  void step(int n, const std::string& markup, double gap = 5) {
    number(n);
    paragraph(markup, 18, gap);
  }

  void heading(const std::string& words, double gap = 8) {
    TextLayout t(Font{kSerif, 17}, words);
    t.wrap(width);
    set_colour(text.cr(), kGold);
    t.draw(text.cr(), x, y);
    y += t.logical().h + gap;
  }

  int scale() const { return sheet.scale(); }

  // A picture drawn at the sheet's scale.
  void picture(const bk::Bitmap& b, double indent, double gap = 6) {
    sheet.draw(b, x + indent, y);
    y += b.height / scale() + gap;
  }
};

void left_column(Column& col, const SheetWords& w, const Words& words) {
  TextLayout title(Font{kSerif, 22}, w.title);
  set_colour(col.text.cr(), kGold);
  title.draw(col.text.cr(), col.x, col.y);
  TextLayout easy(Font{"PT Sans Italic", 14}, w.easy);
  set_colour(col.text.cr(), kGreen);
  easy.draw(col.text.cr(), col.x + title.logical().w + 8,
            col.y + title.baseline() - easy.baseline());
  col.y += title.logical().h + 6;

  col.step(1, w.start);
  // Step 2 names the strip and shows it on the same line.
  col.number(2);
  TextLayout drag(kBodyFont, w.take);
  set_colour(col.text.cr(), kBody);
  drag.draw(col.text.cr(), col.x + 18, col.y);
  const double line_h = drag.logical().h;
  col.sheet.draw(bar_window_drawing(col.scale()), col.x + 18 + drag.logical().w + 6,
                 col.y + std::round(line_h / 2) - 11);
  col.y += line_h + 2;
  col.paragraph(w.lay, 18, 4);
  const double got_y = col.y;
  col.paragraph(w.result, 18, 0);
  col.y = got_y;
  col.picture(status_box_drawing(col.scale()), 110, 6);
  col.step(3, w.threshold);
  col.picture(threshold_drawing(col.scale(), words.centimetre), 90, 4);
  col.step(4, w.interval, 2);

  constexpr int kPeriods[] = {200, 300, 1000, 2000, 5000};
  // The period labels' letters all begin at one column, as the texts after them do.
  for (int i = 0; i < 5; ++i) {
    const int period = kPeriods[i];
    const double top = col.y;
    const double h = col.paragraph(w.legend[i], 76, -1);
    const int label_offset = kPeriodLabelColumn - period_picture_left(Channel::kCp, period);
    col.sheet.draw(period_picture(Channel::kCp, period, col.scale(), words),
                   col.x + 21 - label_offset, top + std::round((h - 15) / 2));
  }
  col.y += 4;
  col.step(5, w.keys);
  col.step(6, w.toggle);
  col.step(7, w.done);
}

void right_column(Column& col, const SheetWords& w) {
  col.heading(w.save_heading);
  col.paragraph(w.save, 0, 16);
  col.heading(w.load_heading);
  for (int i = 0; i < 4; ++i) col.step(i + 1, w.load[i], 3);
}

// The product and the credit line, from row `top`; returns the row below the credit.
double foot(Canvas& text, double centre, double top, const std::string& credit_prefix) {
  TextLayout product(Font{kSerif, 18}, std::string(kProduct) + " " + kVersion);
  const Rect p = product.logical();
  set_colour(text.cr(), kOrange);
  product.draw(text.cr(), std::round(centre - p.w / 2), top);
  TextLayout credit(Font{kSansRegular, 13}, credit_prefix + kAuthor);
  const Rect c = credit.logical();
  set_colour(text.cr(), kGrey);
  credit.draw(text.cr(), std::round(centre - c.w / 2), top + 21);
  return top + 21 + credit.ink().y + credit.ink().h;
}

// The grooves between the columns and above the foot (a dark and a light line),
// the latter on row `foot_rule`.
void rules(cairo_t* cr, double column_bottom, double foot_rule) {
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgb(cr, 0.07, 0.07, 0.07);
  cairo_move_to(cr, 519.5, 24);
  cairo_line_to(cr, 519.5, column_bottom);
  cairo_move_to(cr, 60, foot_rule + 0.5);
  cairo_line_to(cr, 774, foot_rule + 0.5);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0.24, 0.24, 0.24);
  cairo_move_to(cr, 520.5, 24);
  cairo_line_to(cr, 520.5, column_bottom);
  cairo_move_to(cr, 60, foot_rule + 1.5);
  cairo_line_to(cr, 774, foot_rule + 1.5);
  cairo_stroke(cr);
}

}  // namespace

void add_sheet(Pictures& out, int scale, const Words& words) {
  const SheetWords w = sheet_words_of(words.language);
  Canvas sheet(kWidth, kHeight, scale);
  paint_field(sheet, true);
  Canvas text(kWidth, kHeight, scale);
  Column left{sheet, text, 44, 462, 16};
  left_column(left, w, words);
  Column right{sheet, text, 534, 254, 18};
  right_column(right, w);
  // The foot's rule runs below the last line of both columns (the column's `y`
  // already holds a paragraph's gap below its last line).
  const double rule = std::ceil(std::max(left.y, right.y));
  rules(sheet.cr(), rule - 9, rule);
  // Centred on the part of the sheet the window shows (columns 24..810, rows 0..493).
  if (foot(text, (24 + 811) / 2.0, rule + 5, w.credit) > kVisibleHeight - 2) {
    throw std::runtime_error("the sheet's foot runs off the window");
  }
  sheet.draw_with_shadow(text, 1, 1, 1, 0.9);
  bk::Bitmap b = sheet.bitmap();
  make_opaque(b);
  out.push_back({"sheet", b});
}

}  // namespace art
