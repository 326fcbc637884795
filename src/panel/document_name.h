// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/editing_session.h"

#include <string>

// How the document's name (documentName, editing/editing_session.h) is
// shown.

// A file name as the title, the messages and the dialogs show it: its last
// component, in UTF-8.
std::string displayNameOf(const std::string& name);
// The document's, or "Untitled" in the user's language.
std::string documentDisplayName();
