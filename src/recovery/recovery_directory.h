// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/outcome.h"

#include <string>

// The directory of the recovery files: $XDG_STATE_HOME/zorvalit, or
// $HOME/.local/state/zorvalit when XDG_STATE_HOME is unset, empty or relative
// (the XDG base directory rule). Empty when neither gives an absolute path.
std::string recoveryDirectory(const char* stateHome, const char* home);
// The same from the process's environment.
std::string recoveryDirectoryFromEnvironment();

// Makes `directory` and its missing parents, new ones readable by the user
// alone. An existing directory of the user's that others may use is made the
// user's alone (0700); one that belongs to another user is refused, a link
// to it too. 0, or -1 with the reason in `why` (kRecoverySystemError,
// kRecoveryOtherUser).
int makeRecoveryDirectory(const std::string& directory, Outcome* why);
