#pragma once

#include <curl/curl.h>

namespace wendrake {

// The libcurl functions the HTTP client uses, loaded with the first request
// rather than linked: libcurl and the two dozen libraries it pulls in would
// otherwise be loaded and relocated at every start of the program.
struct CurlLibrary
{
    CURLcode (*global_init)(long flags);
    CURL *(*easy_init)();
    CURLcode (*easy_setopt)(CURL *curl, CURLoption option, ...);
    CURLcode (*easy_perform)(CURL *curl);
    CURLcode (*easy_getinfo)(CURL *curl, CURLINFO info, ...);
    void (*easy_cleanup)(CURL *curl);
    const char *(*easy_strerror)(CURLcode code);
    curl_slist *(*slist_append)(curl_slist *list, const char *text);
    void (*slist_free_all)(curl_slist *list);
    CURLM *(*multi_init)();
    CURLMcode (*multi_add_handle)(CURLM *multi, CURL *curl);
    CURLMcode (*multi_remove_handle)(CURLM *multi, CURL *curl);
    CURLMcode (*multi_perform)(CURLM *multi, int *running);
    CURLMcode (*multi_poll)(CURLM *multi, curl_waitfd *extra, unsigned count, int timeoutMs, int *ready);
    CURLMcode (*multi_wakeup)(CURLM *multi);
    CURLMsg *(*multi_info_read)(CURLM *multi, int *queued);
    CURLMcode (*multi_cleanup)(CURLM *multi);
};

// libcurl, loaded and set up on the first call (from the thread that makes
// the HTTP client); null when it cannot be loaded.
const CurlLibrary *Curl();

} // namespace wendrake
