#pragma once

#include "message_texts.h"
#include "params.h"
#include "service_description.h"
#include "translation_client.h"

#include <QString>

#include <vector>

namespace wendrake {

// The service named in the settings (ServiceSettingNames, any case); an
// unknown name is the built-in one.
ServiceKind ServiceKindOf(const std::string &name);

// The proxy the settings describe.
ProxyDescription DescribeProxy(const TParams &params);

// The service and proxy the settings describe, for the translation layer.
// Reads the extra certificate authority's file, if one is named.
ServiceDescription DescribeService(const TParams &params);

// The message ids about services, with their built-in texts; "%1" is the
// service's name, "%2" a detail.
const std::vector<TMessageTexts::Entry> &ServiceMessageTexts();

// What the user must do before `service` can be asked, or empty when it can.
QString ServiceSetupMessage(const ServiceDescription &service, const TMessageTexts &texts);

// What the result pane says about a translation that did not succeed, or
// empty when it did: then the built-in answer is read by ParseTranslation,
// an added service's by ReadServiceAnswer.
QString TranslationFailureMessage(const ServiceDescription &service, const TranslationReply &reply,
                                  const TMessageTexts &texts);

} // namespace wendrake
