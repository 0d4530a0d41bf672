#pragma once
// libcurl, loaded the first time a request is made: most games never send a result, and
// the library with its network and TLS libraries would otherwise sit in memory from the
// start. The functions the HTTP client uses, looked up once.
#include <curl/curl.h>

#include <string>

struct TCurlLibrary {
  decltype(&curl_easy_init) EasyInit;
  decltype(&curl_easy_cleanup) EasyCleanup;
  decltype(&curl_easy_setopt) EasySetopt;
  decltype(&curl_easy_getinfo) EasyGetinfo;
  decltype(&curl_easy_strerror) EasyStrerror;
  decltype(&curl_multi_init) MultiInit;
  decltype(&curl_multi_cleanup) MultiCleanup;
  decltype(&curl_multi_add_handle) MultiAddHandle;
  decltype(&curl_multi_remove_handle) MultiRemoveHandle;
  decltype(&curl_multi_perform) MultiPerform;
  decltype(&curl_multi_poll) MultiPoll;
  decltype(&curl_multi_info_read) MultiInfoRead;
  decltype(&curl_slist_append) SlistAppend;
  decltype(&curl_slist_free_all) SlistFreeAll;
};

// The library, loaded and initialised on the first call; null when it cannot be loaded,
// with the reason in `error` (the same reason on every later call).
const TCurlLibrary* CurlLibrary(std::string& error);
