// The password of the content databases. It is a setting, never written in the code; the
// database files themselves do not use it.
#pragma once

#include <string>

std::string ContentDbPassword();
