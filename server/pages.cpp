/*
 * Builds the result server's pages as whole strings: the high-score table as HTML and as JSON,
 * both from rows of TStoredResult in the order given, and the game's home page. The two HTML pages
 * open with PageHead, which embeds the shared stylesheet. Every stored name and country passes
 * through HtmlEscape or JsonEscape before it is placed, and dates go through FormatDate.
 */
#include "server/pages.h"

#include <cstdio>
#include <ctime>

#include "server/result_service.h"

namespace {

// The colours of the game's menu pictures: the night sky, the neon of the lit buttons and
// frames, the button plates and their labels, the asphalt with its lane paint, and the
// Dragons' yellow for the scores.
const char* const kStyle =
    "body{background:linear-gradient(#05070d,#0d1120 60%,#2a1a3a);color:#d3dae4;"
    "font-family:Arial,Helvetica,sans-serif;margin:0;padding:24px;min-height:100vh}"
    "h1{color:#36d6ff;letter-spacing:2px;text-transform:uppercase;margin:0 0 4px;"
    "text-shadow:0 0 8px #1488c8}"
    "p.sub{color:#9fd8ff;margin:0 0 18px}"
    "a{color:#36d6ff}"
    "table{border-collapse:collapse;min-width:520px;background:#171c27;"
    "border:2px solid #36d6ff;box-shadow:0 0 12px #1488c8}"
    "th{background:#2c3546;color:#ffffff;padding:6px 12px;text-align:left;"
    "border-bottom:2px solid #5d6a82}"
    "td{padding:5px 12px;border-top:1px solid #2c3546}"
    "td.name{overflow-wrap:anywhere}"
    "td.score{text-align:right;color:#ffc61a;font-weight:bold}"
    "td.verified{color:#7ddc5a;white-space:nowrap}td.verified a{color:#7ddc5a}"
    ".fold{display:none;font-size:12px;color:#9fb0c8}"
    ".road{height:10px;margin:18px 0;background:#24272d repeating-linear-gradient(90deg,"
    "#d9d4c4 0 40px,transparent 40px 70px) center/100% 3px no-repeat}"
    // A phone's screen: the country and date fold under the name, so that rank, name,
    // score and the check mark keep a whole row of 360 pixels between them.
    "@media (max-width:600px){body{padding:8px;font-size:14px}h1{font-size:22px}"
    "table{min-width:0;width:100%}th,td{padding:4px 6px}.wide{display:none}"
    ".fold{display:block}}";

// The title goes in unescaped; both callers here pass fixed text.
std::string PageHead(const std::string& title) {
  return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width\"><title>" +
         title + "</title><style>" + kStyle + "</style></head><body>\n";
}

}  // namespace

// Replaces the five characters that can end text or a quoted attribute, so `A & "B"` becomes `A
// &amp; &quot;B&quot;`; every other byte, UTF-8 included, is copied as is.
std::string HtmlEscape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string JsonEscape(std::string_view text) {
  std::string out;
  for (char c : text) {
    // A quote or backslash inside a JSON string needs a backslash before it.
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20 || c == '<' || c == '>' || c == '&') {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned char>(c));
      out += buffer;
    } else {
      out += c;
    }
  }
  return out;
}

std::string FormatDate(int64_t secondsSinceEpoch) {
  std::time_t time = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm utc{};
  // Breaks the time down in UTC whatever the server's time zone, so 0 gives "1970-01-01 00:00".
  gmtime_r(&time, &utc);
  char buffer[32];
  // The formatted text is always sixteen characters, well inside the buffer.
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M", &utc);
  return buffer;
}

std::string TablePage(const std::vector<TStoredResult>& rows) {
  std::string page = PageHead("Asphalt Feud Riders - online high scores");
  page +=
      "<h1>Asphalt Feud Riders</h1><p class=\"sub\">Online high scores: the best 100 "
      "results</p><div class=\"road\"></div>\n"
      "<table><tr><th>Rank</th><th>Name</th><th class=\"wide\">Country</th><th>Score</th>"
      "<th class=\"wide\">Date (UTC)</th><th>Verified</th></tr>\n";
  // The rank is only the row's position, so two equal scores still get different ranks.
  int rank = 0;
  for (const TStoredResult& row : rows) {
    // A verified score was reproduced by replaying its race; its replay can be downloaded.
    const std::string proof =
        row.Verified
            ? "<td class=\"verified\" title=\"verified by its replay\">&#10004; <a href=\"" +
                  std::string(kReplayPath) + "?id=" + std::to_string(row.Id) +
                  "\" download=\"race-" + std::to_string(row.Id) + ".afr-replay\">replay</a></td>"
            : "<td></td>";
    // The country is escaped once and then used twice: in the folded line under the name and in
    // the wide column.
    const std::string country = HtmlEscape(row.Country), date = FormatDate(row.StoredAt);
    // With no country the folded line is the date alone, without a leading separator.
    const std::string fold = (country.empty() ? "" : country + " &middot; ") + date;
    // The Country and Date cells are hidden on a narrow screen, and the fold span shows only
    // there.
    page += "<tr><td>" + std::to_string(++rank) + "</td><td class=\"name\">" +
            HtmlEscape(row.Name) + "<span class=\"fold\">" + fold +
            "</span></td><td class=\"wide\">" + country + "</td><td class=\"score\">" +
            std::to_string(row.Score) + "</td><td class=\"wide\">" + date + "</td>" + proof +
            "</tr>\n";
  }
  // An empty table keeps its header and gets one cell spanning all six columns.
  if (rows.empty()) page += "<tr><td colspan=\"6\">No results yet.</td></tr>\n";
  page += "</table>\n<p><a href=\"/\">About the game</a></p></body></html>\n";
  return page;
}

std::string TableJson(const std::vector<TStoredResult>& rows) {
  std::string json = "[";
  int rank = 0;
  for (const TStoredResult& row : rows) {
    // The rank is still 0 only before the first object, so a comma goes before every later one.
    if (rank) json += ",";
    json += "\n{\"rank\":" + std::to_string(++rank) + ",\"name\":\"" + JsonEscape(row.Name) +
            "\",\"country\":\"" + JsonEscape(row.Country) +
            "\",\"score\":" + std::to_string(row.Score) + ",\"date\":\"" +
            FormatDate(row.StoredAt) + "\",\"verified\":" + (row.Verified ? "true" : "false") + "}";
  }
  // The array is closed even when empty, giving "[\n]\n".
  json += "\n]\n";
  return json;
}

std::string HomePage() {
  std::string page = PageHead("Asphalt Feud Riders");
  // Inside the href, & must be written &amp; for the query string to reach the browser intact.
  page +=
      "<h1>Asphalt Feud Riders</h1><p class=\"sub\">Version 2.0</p><div class=\"road\"></div>\n"
      "<p>Two gangs, the Bulldogs and the Dragons, fight over the last town. Pick a gang and "
      "drive its car up an endless town road: dodge the traffic, outrun the police and their "
      "checkpoints, pick up crates of weapons, nitro and repair kits, and stay alive as "
      "each level grows a quarter longer than the one before.</p>\n"
      "<p>Tick the send box when you enter your name after a race, and your score appears "
      "in the <a href=\"/cgi/version.pl?prg=AsphaltFeudRiders&amp;show&amp;type=0\">online "
      "high-score table</a>.</p>\n</body></html>\n";
  return page;
}
