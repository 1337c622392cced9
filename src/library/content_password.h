// The password of the content databases: a setting (section "Options", key
// "ContentDbPassword"), never written in the code. The database files do not use it.
#pragma once

#include <string>

std::string ContentDbPassword();
