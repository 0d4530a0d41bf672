// The online table on a phone's screen, 360 pixels wide: the rank, the name, the score and
// the check mark stay in a row that fits; the country and the date fold under the name.
// The page's structure and style are read as a browser would apply them to that width.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "server/pages.h"

namespace {

constexpr int kPhoneWidth = 360;

struct TCell {
  bool wide = false;  // hidden on a narrow screen
  std::string html;
};

// The cells of each row of the table, the heading row first.
std::vector<std::vector<TCell>> TableRows(const std::string& page) {
  std::vector<std::vector<TCell>> rows;
  const std::regex row("<tr>(.*?)</tr>"),
      cell(R"re(<t[hd]( class="([^"]*)")?[^>]*>(.*?)</t[hd]>)re");
  for (std::sregex_iterator r(page.begin(), page.end(), row), end; r != end; ++r) {
    const std::string inside = (*r)[1];
    std::vector<TCell> cells;
    for (std::sregex_iterator c(inside.begin(), inside.end(), cell); c != end; ++c)
      cells.push_back({(*c)[2] == "wide", (*c)[3]});
    rows.push_back(cells);
  }
  return rows;
}

// The rules that apply below `maxWidth` pixels: the body of "@media (max-width:Npx){...}".
std::string NarrowRules(const std::string& page, int& maxWidth) {
  std::smatch found;
  if (!std::regex_search(page, found, std::regex(R"(@media \(max-width:(\d+)px\)\{)"))) return {};
  maxWidth = std::stoi(found[1]);
  size_t at = found.position(0) + found.length(0);
  const size_t start = at;
  for (int depth = 1; at < page.size() && depth > 0; ++at)
    depth += page[at] == '{' ? 1 : page[at] == '}' ? -1 : 0;
  return page.substr(start, at - 1 - start);
}

// The value of `property` in the rule for `selector` ("" when there is none).
std::string Declared(const std::string& rules, const std::string& selector,
                     const std::string& property) {
  const size_t rule = rules.find(selector + "{");
  if (rule == std::string::npos || (rule > 0 && rules[rule - 1] != '}')) return {};
  const size_t open = rule + selector.size() + 1;
  const std::string body = rules.substr(open, rules.find('}', open) - open);
  std::smatch found;
  if (!std::regex_search(body, found, std::regex("(^|;)" + property + ":([^;]*)"))) return {};
  return found[2];
}

int Pixels(const std::string& value) {
  return value.empty() ? -1 : std::stoi(value);
}

// A generous width for text in Arial: 0.62 em a character (its digits take 0.556 em).
double TextWidth(const std::string& text, int fontSize) {
  return static_cast<double>(text.size()) * 0.62 * fontSize;
}

std::string PlainText(const std::string& html) {
  std::string text = std::regex_replace(html, std::regex("<[^>]*>"), "");
  return std::regex_replace(text, std::regex("&#?[a-z0-9]+;"), "x");
}

// The fullest table there can be: a hundred rows of the longest names, countries and scores.
std::vector<TStoredResult> FullestTable() {
  std::vector<TStoredResult> rows;
  for (int i = 0; i < 100; ++i)
    rows.push_back(
        {"WWWWWWWWWW", std::string(30, 'M'), 2147483647, 1'800'000'000 + i, i + 1, i % 2 == 0});
  return rows;
}

TEST(TablePage, OnAPhoneRankNameScoreAndCheckMarkShowAndCountryAndDateFoldUnderTheName) {
  const std::string page = TablePage(FullestTable());
  const auto rows = TableRows(page);
  ASSERT_EQ(rows.size(), 101u);
  for (size_t r = 0; r < rows.size(); ++r) {
    ASSERT_EQ(rows[r].size(), 6u) << "row " << r;
    // Rank, name, score and verified always show; country and date only on a wide screen.
    const bool wide[] = {false, false, true, false, true, false};
    for (size_t c = 0; c < 6; ++c) EXPECT_EQ(rows[r][c].wide, wide[c]) << r << " " << c;
  }
  EXPECT_EQ(PlainText(rows[0][1].html), "Name");
  for (size_t r = 1; r < rows.size(); ++r) {
    // What a phone hides is still in the row, under the name.
    const std::string fold =
        "<span class=\"fold\">" + rows[r][2].html + " &middot; " + rows[r][4].html + "</span>";
    EXPECT_NE(rows[r][1].html.find(fold), std::string::npos) << rows[r][1].html;
  }

  int narrowBelow = 0;
  const std::string narrow = NarrowRules(page, narrowBelow);
  ASSERT_FALSE(narrow.empty()) << "no rules for a narrow screen";
  EXPECT_GE(narrowBelow, kPhoneWidth);
  EXPECT_EQ(Declared(narrow, ".wide", "display"), "none");
  EXPECT_EQ(Declared(narrow, ".fold", "display"), "block");
  EXPECT_EQ(Declared(narrow, "table", "min-width"), "0");
  EXPECT_NE(page.find("td.name{overflow-wrap:anywhere"), std::string::npos)
      << "a long name must wrap rather than widen the table";

  // The visible columns fit in 360 pixels: the page's padding and the table's border on
  // both sides, each column as wide as its heading or its widest cell (the name wraps, so
  // its heading sets its width) plus the cells' padding.
  const int fontSize = Pixels(Declared(narrow, "body", "font-size"));
  const int pagePadding = Pixels(Declared(narrow, "body", "padding"));
  const int cellPadding = Pixels(Declared(narrow, "th,td", "padding").substr(4));
  ASSERT_GT(fontSize, 0);
  ASSERT_GE(pagePadding, 0);
  ASSERT_GE(cellPadding, 0);
  double width = 2.0 * pagePadding + 2 * 2;  // the table's border is 2 px
  for (size_t c : {0u, 1u, 3u, 5u}) {
    double column = TextWidth(PlainText(rows[0][c].html), fontSize);
    for (size_t r = 1; c != 1 && r < rows.size(); ++r)
      column = std::max(column, TextWidth(PlainText(rows[r][c].html), fontSize));
    width += column + 2.0 * cellPadding;
  }
  EXPECT_LE(width, kPhoneWidth) << "the visible columns need " << width << " px";
}

}  // namespace
