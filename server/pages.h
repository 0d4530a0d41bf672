#pragma once
// The pages the result server shows: the online table as HTML and as JSON, and the game's
// own small home page. Every stored text is escaped.
#include <string>
#include <string_view>
#include <vector>

#include "server/result_store.h"

std::string HtmlEscape(std::string_view text);
std::string JsonEscape(std::string_view text);
// "YYYY-MM-DD HH:MM" in UTC.
std::string FormatDate(int64_t secondsSinceEpoch);

std::string TablePage(const std::vector<TStoredResult>& rows);
std::string TableJson(const std::vector<TStoredResult>& rows);
std::string HomePage();
