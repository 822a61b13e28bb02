// The info window's instruction sheet: set-up steps on the left, saving and loading
// on the right, product and credit at the foot. The window shows sheet columns 24..810
// and rows 0..493; the right column leaves room for the link pictures (x 568..676,
// rows 296..394) and the close picture (x 792..807, rows 16..31).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "credits.h"
#include "pictures.h"
#include "sheet_drawings.h"
#include "style.h"

namespace art {
namespace {

constexpr int kWidth = 814;
constexpr int kHeight = 499;
constexpr int kVisibleHeight = 494;

constexpr Rgb kBody{122, 176, 255};
constexpr Rgb kGreen{124, 226, 92};
constexpr Rgb kOrange{255, 160, 40};
constexpr Rgb kRed{255, 88, 88};
constexpr Rgb kViolet{196, 140, 255};
constexpr Rgb kGrey{150, 150, 150};

std::string hex(Rgb c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
  return buf;
}

std::string span(Rgb c, const std::string& text) {
  return "<span foreground=\"" + hex(c) + "\">" + text + "</span>";
}
std::string green(const std::string& t) {
  return span(kGreen, t);
}
std::string orange(const std::string& t) {
  return span(kOrange, t);
}
std::string red(const std::string& t) {
  return span(kRed, t);
}
std::string violet(const std::string& t) {
  return span(kViolet, t);
}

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

void left_column(Column& col) {
  TextLayout title(Font{kSerif, 22}, "Как настроить?");
  set_colour(col.text.cr(), kGold);
  title.draw(col.text.cr(), col.x, col.y);
  TextLayout easy(Font{"PT Sans Italic", 14}, "легко...");
  set_colour(col.text.cr(), kGreen);
  easy.draw(col.text.cr(), col.x + title.logical().w + 8,
            col.y + title.baseline() - easy.baseline());
  col.y += title.logical().h + 6;

  col.step(1, "Запустите игру, а затем программу " + orange(kProduct) + ".");
  // Step 2 names the strip and shows it on the same line.
  col.number(2);
  TextLayout drag(kBodyFont, "Возьмите полоску");
  set_colour(col.text.cr(), kBody);
  drag.draw(col.text.cr(), col.x + 18, col.y);
  const double line_h = drag.logical().h;
  col.sheet.draw(bar_window_drawing(col.scale()), col.x + 18 + drag.logical().w + 6,
                 col.y + std::round(line_h / 2) - 11);
  col.y += line_h + 2;
  col.paragraph(
      "за ярлык " + orange("CP") + " и положите её на полоску " + orange("CP") + " в игре.", 18, 4);
  const double got_y = col.y;
  col.paragraph(green("Получаем:"), 18, 0);
  col.y = got_y;
  col.picture(status_box_drawing(col.scale()), 110, 6);
  col.step(3, "Когда " + orange("CP") + " полное, покрутите " + green("колесо мыши") +
                  " и поставьте ползунок на " + red("1\u00a0см") + " от правого края полоски " +
                  orange("CP") + ":");
  col.picture(threshold_drawing(col.scale()), 90, 4);
  col.step(4, "Установите интервал (как часто пить " + orange("CP") + "):", 2);

  struct Legend {
    int period;
    std::string text;
  };
  const Legend legend[] = {
      {200, "- 5 кликов/банок в секунду"},
      {300, "- 3 банки в секунду (" + orange("рекомендовано!") + ")"},
      {1000, "- 1 банка в секунду (" + span(kGrey, "эконом-режим:)") + ")"},
      {2000, "- 1 банка в 2 сек."},
      {5000, "- 1 банка в 5 сек."},
  };
  // The period labels' letters all begin at one column, as the texts after them do.
  for (const Legend& line : legend) {
    const double top = col.y;
    const double h = col.paragraph(line.text, 76, -1);
    const int label_offset = kPeriodLabelColumn - period_picture_left(Channel::kCp, line.period);
    col.sheet.draw(period_picture(Channel::kCp, line.period, col.scale()),
                   col.x + 21 - label_offset, top + std::round((h - 15) / 2));
  }
  col.y += 4;
  col.step(5, "Положите банки " + orange("CP") + " на панель игры под клавишу " + red("F10") + ".");
  col.step(6, "Нажмите " + violet("Esc") + " или " + violet("TAB") + " (можно изменить в " +
                  green("«config.ini»") + ").");
  col.step(7, "Всё! Наслаждайтесь игрой " + green(":)"));
}

void right_column(Column& col) {
  col.heading("Как сохранить настройки\u00a0...");
  col.paragraph("Когда всё настроено, кликните в окно игры (чтобы оно получило " + green("фокус") +
                    ") и нажмите " + violet("Ctrl\u00a0+\u00a0S") + ".",
                0, 16);
  col.heading("Как загрузить настройки:");
  col.step(1, "Запустите игру в " + green("окне") + ".", 3);
  col.step(2,
           "Запустите программу " + orange(kProduct) + " с " + red("правами администратора") + ".",
           3);
  col.step(3, "Кликните в окно игры (чтобы оно получило " + green("фокус") + ").", 3);
  col.step(4, "Нажмите " + violet("Ctrl\u00a0+\u00a0L") + ".", 3);
}

// The product and the credit line, from row `top`; returns the row below the credit.
double foot(Canvas& text, double centre, double top) {
  TextLayout product(Font{kSerif, 18}, std::string(kProduct) + " " + kVersion);
  const Rect p = product.logical();
  set_colour(text.cr(), kOrange);
  product.draw(text.cr(), std::round(centre - p.w / 2), top);
  TextLayout credit(Font{kSansRegular, 13}, std::string("Автор: ") + kAuthor);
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

void add_sheet(Pictures& out, int scale) {
  Canvas sheet(kWidth, kHeight, scale);
  paint_field(sheet, true);
  Canvas text(kWidth, kHeight, scale);
  Column left{sheet, text, 44, 462, 16};
  left_column(left);
  Column right{sheet, text, 534, 254, 18};
  right_column(right);
  // The foot's rule runs below the last line of both columns (the column's `y`
  // already holds a paragraph's gap below its last line).
  const double rule = std::ceil(std::max(left.y, right.y));
  rules(sheet.cr(), rule - 9, rule);
  // Centred on the part of the sheet the window shows (columns 24..810, rows 0..493).
  if (foot(text, (24 + 811) / 2.0, rule + 5) > kVisibleHeight - 2) {
    throw std::runtime_error("the sheet's foot runs off the window");
  }
  sheet.draw_with_shadow(text, 1, 1, 1, 0.9);
  bk::Bitmap b = sheet.bitmap();
  make_opaque(b);
  out.push_back({"sheet", b});
}

}  // namespace art
