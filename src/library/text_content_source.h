// The content library's answers to the rich text: database texts and quotations read again by
// their address, texture pictures by name, and the import log. The application installs it
// with SetTextContent(&LibraryTextContent()) at start-up.
#pragma once

#include "text/text_content.h"

ITextContent& LibraryTextContent();
