#pragma once

#include "http_client.h"
#include "message_texts.h"

#include <QString>

#include <vector>

namespace wendrake {

// The message ids of the Translation command's failures, with their built-in
// texts; a language file may replace them. "%1" and "%2" stand for the host
// and port, the status, or the reason.
const std::vector<TMessageTexts::Entry> &RequestFailureTexts();

// What the result pane says about a request that failed with
// `request.failure`, in the window's language, naming what the user can act
// on. Empty for None, ConnectionClosed and Unreadable: the reading of the
// answer reports those.
QString RequestFailureMessage(const HttpResponse &request, const TMessageTexts &texts);

} // namespace wendrake
