// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <libintl.h>

// The panel's texts in the user's language (message domain "quorvantel").
inline const char* translate(const char* text) { return dgettext("quorvantel", text); }
