// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The file the open document was last loaded from or saved to, as it was
// given (a relative name is relative to the working directory); empty for a
// document that never was in a file (New).
const std::string& documentName();
void setDocumentName(const std::string& name);

// A file name as the title, the messages and the dialogs show it: its last
// component, in UTF-8.
std::string displayNameOf(const std::string& name);
// The document's, or "Untitled" in the user's language.
std::string documentDisplayName();
