// Integer values of the settings file.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "settings/profile_file.h"

namespace bk {
namespace {

TEST(ParseProfileInteger, Table) {
  struct Case {
    std::string_view text;
    std::optional<std::int32_t> value;
  };
  const Case cases[] = {
      // decimal
      {"80", 80},
      {"+5", 5},
      {"-0", 0},
      {"000000000000000000080", 80},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      // blanks: leading ones are skipped, nothing may follow the digits
      {" 80", 80},
      {"\t80", 80},
      {"80 ", std::nullopt},
      {"- 5", std::nullopt},
      {"8 0", std::nullopt},
      // hexadecimal
      {"$50", 80},
      {"x50", 80},
      {"X50", 80},
      {"0x50", 80},
      {"0XaBcD", 0xABCD},
      {"-$10", -16},
      {"+x10", 16},
      {"$000000000FFFFFFFF", -1},
      {"0xFFFFFFFF", -1},
      {"$80000000", INT32_MIN},
      {"-$FFFFFFFF", 1},
      {"$100000000", std::nullopt},
      {"0x0", 0},
      // "0x" is rewritten only when something follows it, and only at the very start
      {"0x", std::nullopt},
      {"0X", std::nullopt},
      {" 0x50", std::nullopt},
      {"-0x10", std::nullopt},
      {"0x-5", std::nullopt},
      {"0x$5", std::nullopt},
      {"$", std::nullopt},
      {"x", std::nullopt},
      {"-$", std::nullopt},
      {"$-5", std::nullopt},
      {"$5g", std::nullopt},
      // not numbers at all
      {"", std::nullopt},
      {" ", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {"80px", std::nullopt},
      {"1e3", std::nullopt},
      {"true", std::nullopt},
      {"4294967295", std::nullopt},
      {"--5", std::nullopt},
      {std::string_view("8\0"
                        "0",
                        3),
       std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_profile_integer(c.text), c.value) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace bk
