#include "library/content_password.h"

// Until the settings store is in, no password is configured.
std::string ContentDbPassword() { return {}; }
