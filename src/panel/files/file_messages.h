// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// What the message line says after a file was read or written, in the
// user's language, with the name as shown (displayNameOf): "Saved walk.sff:
// 6 frames".
std::string savedMessage(const std::string& shown, std::int32_t frames);
std::string loadedMessage(const std::string& shown, std::int32_t frames);
std::string recoveredMessage(const std::string& shown, std::int32_t frames);
// A load cancelled with Escape: "Load of walk.sff cancelled".
std::string loadCancelledMessage(const std::string& shown);

// The log `path` could not be created or written, for `error` (an errno).
std::string logFailedMessage(const char* path, int error);

// Start-up could not open the default animation, for `why` (a reason naming
// it), and opened the file `used` instead.
std::string fallbackMessage(const std::string& why, const std::string& used);
// Neither the default animation nor the installed one could be opened: the
// built-in figure stands in.
std::string builtInFallbackMessage(const std::string& why, const std::string& installedWhy);
