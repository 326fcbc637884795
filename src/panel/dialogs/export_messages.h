// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// What the message line says of an export from the editor, in the user's
// language, with the output's name as shown (displayNameOf).
std::string exportingMessage(const std::string& shown, int percent);        // "Exporting walk.gif: 40 %"
std::string exportedMessage(const std::string& shown, std::int64_t samples,  // "Exported walk.gif: 90 pictures"
                            bool pictures);
std::string exportFailedMessage(const std::string& shown, const std::string& reason);
std::string exportRunningMessage();                                        // a second export refused
