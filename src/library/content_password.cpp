/*
 * Fetches the content password from the settings store at each call.
 */
#include "library/content_password.h"

#include "platform/settings/settings_store.h"

std::string ContentDbPassword() { return Settings().GetProfileString("Options", "ContentDbPassword", ""); }
