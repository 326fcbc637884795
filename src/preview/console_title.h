// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shows `text` as the title of the terminal that standard output goes to.
// Does nothing when standard output is not a terminal.
void setConsoleTitle(const char* text);
